#include "widgets/SettingsDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/Reported.h"

SettingsDialog::SettingsDialog(const QString& title, QString helpTopic, QWidget* parent)
    : QDialog(parent), m_helpTopic(std::move(helpTopic)) {
  setWindowTitle(title);
}

void SettingsDialog::setFields(QWidget* fields) {
  addButtons()->insertWidget(0, fields, 1);
  setFixedSize(sizeHint());
}

void SettingsDialog::setFields(QLayout* fields, int width) {
  addButtons()->insertLayout(0, fields, 1);
  setFixedSize(width, sizeHint().height());
}

// The dialog's layout with the buttons' column; the fields go in front of it.
QHBoxLayout* SettingsDialog::addButtons() {
  const DialogButtons buttons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buttons.column());
  connect(buttons.ok(), &QPushButton::clicked, this, reported(this, &SettingsDialog::saveAndClose));
  connect(buttons.help(), &QPushButton::clicked, this, reported(this, &SettingsDialog::showHelp));
  return layout;
}

void SettingsDialog::loadSettings() {
  loadSettingsInto(settings());
}

void SettingsDialog::saveAndClose() {
  saveSettingsFrom(settings());
  accept();
}

void SettingsDialog::showHelp() {
  showHelpTopic(m_helpTopic);
}
