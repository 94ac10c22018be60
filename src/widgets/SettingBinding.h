#pragma once
// A settings row bound to what edits it, and the one loop that loads a window's rows into their
// controls and saves them back. A window lists its bindings in the order it writes them.
#include <QtGlobal>
#include <functional>
#include <vector>

#include "common/SettingRow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidgetItem;
class QTimeEdit;
class TNumericEdit;
class TSpinEdit;

class TSettingBinding {
 public:
  TSettingBinding(const TSettingRow& row, QCheckBox* box);
  TSettingBinding(const TSettingRow& row, QLineEdit* edit);
  TSettingBinding(const TSettingRow& row, TNumericEdit* edit);
  TSettingBinding(const TSettingRow& row, TSpinEdit* edit);
  TSettingBinding(const TSettingRow& row, QTimeEdit* edit);
  // The chosen item's index; a stored index outside the list chooses nothing.
  TSettingBinding(const TSettingRow& row, QComboBox* list);
  // The checked button's id (ids 0, 1, ...); a stored id above the last checks the last one,
  // below 0 none.
  TSettingBinding(const TSettingRow& row, QButtonGroup* group);
  // A grid cell: a number, or a check box for a boolean row.
  TSettingBinding(const TSettingRow& row, QTableWidgetItem* cell);
  // A value the window keeps without a control.
  TSettingBinding(const TSettingRow& row, bool& flag);

  TSettingRow Row;
  std::function<TSettingValue()> Value;            // what is saved
  std::function<void(const TSettingValue&)> Show;  // puts a loaded value in place
};

using TSettingBindings = std::vector<TSettingBinding>;

// Each file is read once, and saved once in one replace.
void LoadSettingsInto(const TSettingBindings& bindings);
void SaveSettingsFrom(const TSettingBindings& bindings);

// Lets a text field hold a stored text whole: QLineEdit cuts its text to 32,767 characters, and
// OK would then store an untouched value changed.
void HoldWholeText(QLineEdit* edit);
