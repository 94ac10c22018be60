#pragma once
// "Performance Boost": switches the Ringlark 5 Server's buffering of database file input and
// output on or off and edits the buffer parameters of each kind of database file, kept in
// "ServerBufferSettings.ini". Sections of that file that name no default row are left alone.
#include <QDialog>

#include "server/BufferSettings.h"
#include "widgets/SettingBinding.h"

class QCheckBox;
class QTableWidget;
class NumericEdit;

class ServerBufferSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServerBufferSettingsDialog(QWidget* parent = nullptr);

 private:
  QWidget* newSettingsGroup();
  void initialise();
  SettingBindings settings();
  void loadSettings();
  void saveSettings();
  void resetSettings();
  // Replaces the grid's rows, with repainting suspended.
  void fillGrid(const BufferSettingsList& rows);
  void saveAndClose();
  void showHelp();

  BufferSettingsList m_bufferList;  // the default rows
  QCheckBox* m_bufferingCheckBox = nullptr;
  NumericEdit* m_dirtyBufferFlushCheckIntervalEdit = nullptr;
  QTableWidget* m_bufferSettingsTable = nullptr;
};
