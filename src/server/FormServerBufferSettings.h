#pragma once
// "Performance Boost": switches the Ringlark 5 Server's buffering of database file input and
// output on or off and edits the buffer parameters of each kind of database file, kept in
// "ServerBufferSettings.ini". Sections of that file that name no default row are left alone.
#include <QDialog>

#include "server/BufferSettings.h"
#include "widgets/SettingBinding.h"

class QCheckBox;
class QTableWidget;
class TNumericEdit;

class TfrmServerBufferSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmServerBufferSettings(QWidget* parent = nullptr);

 private:
  QWidget* NewSettingsGroup();
  void FormCreate();
  TSettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void ResetSettings();
  // Replaces the grid's rows, with repainting suspended.
  void FillGrid(const TBufferSettingsList& rows);
  void btnOkClick();
  void btnHelpClick();

  TBufferSettingsList FBufferList;  // the default rows
  QCheckBox* chkBuffering = nullptr;
  TNumericEdit* edtDirtyBufferFlushCheckInterval = nullptr;
  QTableWidget* grdBufferSettings = nullptr;
};
