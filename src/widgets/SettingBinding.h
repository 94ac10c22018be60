#pragma once
// A settings row bound to what edits it, and the one loop that loads a window's rows into their
// controls and saves them back. A window lists its bindings in the order it writes them. Each
// control takes only rows of the type it edits: a row bound to another control does not compile.
#include <QtGlobal>
#include <functional>
#include <vector>

#include "settingsfiles/Setting.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidgetItem;
class QTimeEdit;
class NumericEdit;
class SettingsFiles;
class SpinEdit;

class SettingBinding {
 public:
  SettingBinding(const Setting<bool>& row, QCheckBox* box);
  SettingBinding(const Setting<QString>& row, QLineEdit* edit);
  SettingBinding(const Setting<qint32>& row, NumericEdit* edit);
  SettingBinding(const Setting<QString>& row, NumericEdit* edit) = delete;  // a number's field
  SettingBinding(const Setting<qint32>& row, SpinEdit* edit);
  SettingBinding(const Setting<QTime>& row, QTimeEdit* edit);
  // The chosen item's index; a stored index outside the list chooses nothing.
  SettingBinding(const Setting<qint32>& row, QComboBox* list);
  // The checked button's id (ids 0, 1, ...); a stored id above the last checks the last one,
  // below 0 none.
  SettingBinding(const Setting<qint32>& row, QButtonGroup* group);
  // A grid cell: a whole number, or a check box.
  SettingBinding(const Setting<qint32>& row, QTableWidgetItem* cell);
  SettingBinding(const Setting<bool>& row, QTableWidgetItem* cell);
  // A value the window keeps without a control.
  SettingBinding(const Setting<bool>& row, bool& flag);

  void load(SettingsFiles& files) const;  // puts the stored value in place
  void save(SettingsFiles& files) const;  // writes what is shown

 private:
  template <class T, class Value, class Show>
  SettingBinding(const Setting<T>& row, Value value, Show show);

  std::function<void(SettingsFiles&)> m_load;
  std::function<void(SettingsFiles&)> m_save;
};

using SettingBindings = std::vector<SettingBinding>;

// Each file is read once, and saved once in one replace.
void loadSettingsInto(const SettingBindings& bindings);
void saveSettingsFrom(const SettingBindings& bindings);

// Lets a text field hold a stored text whole: QLineEdit cuts its text to 32,767 characters, and
// OK would then store an untouched value changed.
void holdWholeText(QLineEdit* edit);
