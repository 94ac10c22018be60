#pragma once
// A settings row bound to what edits it, and the one loop that loads a window's rows into their
// controls and saves them back. A window lists its bindings in the order it writes them.
#include <QtGlobal>
#include <functional>
#include <vector>

#include "settingsfiles/SettingRow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidgetItem;
class QTimeEdit;
class NumericEdit;
class SpinEdit;

class SettingBinding {
 public:
  SettingBinding(const SettingRow& row, QCheckBox* box);
  SettingBinding(const SettingRow& row, QLineEdit* edit);
  SettingBinding(const SettingRow& row, NumericEdit* edit);
  SettingBinding(const SettingRow& row, SpinEdit* edit);
  SettingBinding(const SettingRow& row, QTimeEdit* edit);
  // The chosen item's index; a stored index outside the list chooses nothing.
  SettingBinding(const SettingRow& row, QComboBox* list);
  // The checked button's id (ids 0, 1, ...); a stored id above the last checks the last one,
  // below 0 none.
  SettingBinding(const SettingRow& row, QButtonGroup* group);
  // A grid cell: a number, or a check box for a boolean row.
  SettingBinding(const SettingRow& row, QTableWidgetItem* cell);
  // A value the window keeps without a control.
  SettingBinding(const SettingRow& row, bool& flag);

  SettingRow row;
  std::function<SettingValue()> value;            // what is saved
  std::function<void(const SettingValue&)> show;  // puts a loaded value in place
};

using SettingBindings = std::vector<SettingBinding>;

// Each file is read once, and saved once in one replace.
void loadSettingsInto(const SettingBindings& bindings);
void saveSettingsFrom(const SettingBindings& bindings);

// Lets a text field hold a stored text whole: QLineEdit cuts its text to 32,767 characters, and
// OK would then store an untouched value changed.
void holdWholeText(QLineEdit* edit);
