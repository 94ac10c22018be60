#pragma once
// A small dialog whose fields are settings rows, beside a column of OK, Cancel and Help: OK saves
// the rows and closes, Cancel closes without saving, Help opens the dialog's help topic.
#include <QDialog>
#include <QString>

#include "widgets/SettingBinding.h"

class QHBoxLayout;
class QLayout;

class SettingsDialog : public QDialog {
  Q_OBJECT

 protected:
  SettingsDialog(const QString& title, QString helpTopic, QWidget* parent);

  // The fields left of the buttons, the dialog then fixed at the size they ask for (or at the
  // width given). Called once the fields are made: the buttons are made here, after them, so
  // that Tab visits the fields first.
  void setFields(QWidget* fields);
  void setFields(QLayout* fields, int width);

  // The dialog's rows in the order they are written.
  virtual SettingBindings settings() = 0;
  void loadSettings();

 private:
  QHBoxLayout* addButtons();
  void saveAndClose();
  void showHelp();

  QString m_helpTopic;
};
