#include "widgets/SettingBinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidgetItem>
#include <QTimeEdit>
#include <limits>

#include "settingsfiles/SettingsFiles.h"
#include "widgets/NumericEdits.h"

namespace {

qint32 number(const SettingValue& value) {
  return std::get<qint32>(value);
}

// An exclusive group cannot clear its checked button; none is chosen by lifting the rule briefly.
void checkNone(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

void checkId(QButtonGroup* group, qint32 id) {
  if (QAbstractButton* button = group->button(qMin(id, qint32(group->buttons().size()) - 1)))
    button->setChecked(true);
  else
    checkNone(group);
}

}  // namespace

SettingBinding::SettingBinding(const SettingRow& row, QCheckBox* box)
    : row(row),
      value([box] { return box->isChecked(); }),
      show([box](const SettingValue& value) { box->setChecked(std::get<bool>(value)); }) {}

SettingBinding::SettingBinding(const SettingRow& row, QLineEdit* edit)
    : row(row),
      value([edit] { return edit->text(); }),
      show([edit](const SettingValue& value) { edit->setText(std::get<QString>(value)); }) {
  holdWholeText(edit);
}

void holdWholeText(QLineEdit* edit) {
  edit->setMaxLength(std::numeric_limits<int>::max());
}

SettingBinding::SettingBinding(const SettingRow& row, NumericEdit* edit)
    : row(row),
      value([edit] { return edit->value(); }),
      show([edit](const SettingValue& value) { edit->setValue(number(value)); }) {}

SettingBinding::SettingBinding(const SettingRow& row, SpinEdit* edit)
    : row(row),
      value([edit] { return qint32(edit->committedValue()); }),
      show([edit](const SettingValue& value) { edit->setValue(number(value)); }) {}

SettingBinding::SettingBinding(const SettingRow& row, QTimeEdit* edit)
    : row(row),
      value([edit] { return edit->time(); }),
      show([edit](const SettingValue& value) { edit->setTime(std::get<QTime>(value)); }) {}

SettingBinding::SettingBinding(const SettingRow& row, QComboBox* list)
    : row(row),
      value([list] { return qint32(list->currentIndex()); }),
      show([list](const SettingValue& value) {
        const qint32 index = number(value);
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
      }) {}

SettingBinding::SettingBinding(const SettingRow& row, QButtonGroup* group)
    : row(row),
      value([group] { return qint32(group->checkedId()); }),
      show([group](const SettingValue& value) { checkId(group, number(value)); }) {}

SettingBinding::SettingBinding(const SettingRow& row, QTableWidgetItem* cell)
    : row(row),
      value([cell, flag = std::holds_alternative<bool>(row.defaultValue)]() -> SettingValue {
        if (flag) return cell->checkState() == Qt::Checked;
        return qint32(cell->data(Qt::EditRole).toInt());
      }),
      show([cell](const SettingValue& value) {
        if (const bool* checked = std::get_if<bool>(&value))
          cell->setCheckState(*checked ? Qt::Checked : Qt::Unchecked);
        else
          cell->setData(Qt::EditRole, number(value));  // edited as a whole number
      }) {}

SettingBinding::SettingBinding(const SettingRow& row, bool& flag)
    : row(row),
      value([&flag] { return flag; }),
      show([&flag](const SettingValue& value) { flag = std::get<bool>(value); }) {}

void loadSettingsInto(const SettingBindings& bindings) {
  SettingsFiles files;
  for (const SettingBinding& binding : bindings) binding.show(files.read(binding.row));
}

void saveSettingsFrom(const SettingBindings& bindings) {
  SettingsFiles files;
  for (const SettingBinding& binding : bindings) files.write(binding.row, binding.value());
  files.save();
}
