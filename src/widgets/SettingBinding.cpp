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

// value() gives what is saved, as T; show(T) puts a loaded value in place.
template <class T, class Value, class Show>
SettingBinding::SettingBinding(const Setting<T>& row, Value value, Show show)
    : m_load([row, show](SettingsFiles& files) { show(files.read(row)); }),
      m_save([row, value](SettingsFiles& files) { files.write(row, value()); }) {}

SettingBinding::SettingBinding(const Setting<bool>& row, QCheckBox* box)
    : SettingBinding(
          row, [box] { return box->isChecked(); }, [box](bool on) { box->setChecked(on); }) {}

SettingBinding::SettingBinding(const Setting<QString>& row, QLineEdit* edit)
    : SettingBinding(
          row, [edit] { return edit->text(); },
          [edit](const QString& text) { edit->setText(text); }) {
  holdWholeText(edit);
}

void holdWholeText(QLineEdit* edit) {
  edit->setMaxLength(std::numeric_limits<int>::max());
}

SettingBinding::SettingBinding(const Setting<qint32>& row, NumericEdit* edit)
    : SettingBinding(
          row, [edit] { return edit->value(); },
          [edit](qint32 number) { edit->setValue(number); }) {}

SettingBinding::SettingBinding(const Setting<qint32>& row, SpinEdit* edit)
    : SettingBinding(
          row, [edit] { return edit->committedValue(); },
          [edit](qint32 number) { edit->setValue(number); }) {}

SettingBinding::SettingBinding(const Setting<QTime>& row, QTimeEdit* edit)
    : SettingBinding(
          row, [edit] { return edit->time(); },
          [edit](const QTime& time) { edit->setTime(time); }) {}

SettingBinding::SettingBinding(const Setting<qint32>& row, QComboBox* list)
    : SettingBinding(
          row, [list] { return list->currentIndex(); },
          [list](qint32 index) {
            list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
          }) {}

SettingBinding::SettingBinding(const Setting<qint32>& row, QButtonGroup* group)
    : SettingBinding(
          row, [group] { return group->checkedId(); }, [group](qint32 id) { checkId(group, id); }) {
}

// Kept as a whole number, so that the cell edits it as one.
SettingBinding::SettingBinding(const Setting<qint32>& row, QTableWidgetItem* cell)
    : SettingBinding(
          row, [cell] { return cell->data(Qt::EditRole).toInt(); },
          [cell](qint32 number) { cell->setData(Qt::EditRole, number); }) {}

SettingBinding::SettingBinding(const Setting<bool>& row, QTableWidgetItem* cell)
    : SettingBinding(
          row, [cell] { return cell->checkState() == Qt::Checked; },
          [cell](bool checked) { cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked); }) {}

SettingBinding::SettingBinding(const Setting<bool>& row, bool& flag)
    : SettingBinding(
          row, [&flag] { return flag; }, [&flag](bool value) { flag = value; }) {}

void SettingBinding::load(SettingsFiles& files) const {
  m_load(files);
}

void SettingBinding::save(SettingsFiles& files) const {
  m_save(files);
}

void loadSettingsInto(const SettingBindings& bindings) {
  SettingsFiles files;
  for (const SettingBinding& binding : bindings) binding.load(files);
}

void saveSettingsFrom(const SettingBindings& bindings) {
  SettingsFiles files;
  for (const SettingBinding& binding : bindings) binding.save(files);
  files.save();
}
