#pragma once
// The Courierbay settings: edits the forwarding settings stored in the product database (read
// when shown, written on OK) and manages the six message template files.
#include <QDialog>
#include <array>
#include <utility>

#include "database/CourierbaySettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class SpinEdit;

class CourierbaySettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CourierbaySettingsDialog(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateSettingsPage();
  QGroupBox* CreateMessageProcessingGroup(QWidget* page);
  QGroupBox* CreateActivityLogGroup(QWidget* page);
  QGroupBox* CreateEmailSubjectGroup(QWidget* page);
  QCheckBox* CreateCheckBox(QWidget* parent, const char* name, const QString& caption);
  QWidget* CreateTemplatesPage();
  QGroupBox* CreateTemplateGroup(QWidget* page, const QString& caption, int firstEdit);
  void AddTemplateRow(QGroupBox* group, QGridLayout* layout, int line, int edit);
  void SetTemplatePath(int edit, const QString& path);

  void LoadSettings();
  void ShowLoadFailed();
  void DisableTemplatePaths();
  void SaveSettings();
  void ShowSettings(const CourierbaySettings& ASettings);
  CourierbaySettings SettingsFromControls() const;
  std::array<std::pair<QCheckBox*, bool CourierbaySettings::*>, 7> CheckBoxFields() const;
  void ShowTemplatePaths(const CourierbaySettings& ASettings);
  void ReadTemplatePaths(CourierbaySettings& ASettings) const;
  void SetEmailSubjectFormat(int index);

  void btnOkClick();
  void btnHelpClick();
  void BrowseClick(int edit);
  void EditorClick(int edit);
  void RecreateClick(int group);

  QString m_defaultTemplateFolder;
  // The service options no control edits, kept as loaded so that OK does not change them.
  CourierbaySettings m_loadedSettings;
  bool m_loaded = false;
  bool m_shown = false;

  QTabWidget* pgcSettings = nullptr;
  QCheckBox* chkActive = nullptr;
  QCheckBox* chkProcessEmails = nullptr;
  QCheckBox* chkProcessSMS = nullptr;
  QCheckBox* chkProcessPushover = nullptr;
  SpinEdit* edtCheckTime = nullptr;
  QCheckBox* chkDetailedLog = nullptr;
  QCheckBox* chkLimitLogs = nullptr;
  SpinEdit* edtMaximumLogs = nullptr;
  QCheckBox* chkLogSMSRequests = nullptr;
  QGroupBox* grpEmailSubject = nullptr;
  QButtonGroup* m_emailSubjectItems = nullptr;
  QLineEdit* edtEmailSubject = nullptr;
  QComboBox* comEmailSubjectField = nullptr;
  std::array<QLineEdit*, 6> m_templateEdits{};
  std::array<QToolButton*, 6> m_browseButtons{};
  QLabel* lblStatus = nullptr;  // says why nothing can be saved
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnHelp = nullptr;
};
