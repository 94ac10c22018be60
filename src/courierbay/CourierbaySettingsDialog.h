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

class ProductDatabase;

class CourierbaySettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CourierbaySettingsDialog(ProductDatabase& database, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProductDatabase& m_database;
  QWidget* createSettingsPage();
  QGroupBox* createMessageProcessingGroup(QWidget* page);
  QGroupBox* createActivityLogGroup(QWidget* page);
  QGroupBox* createEmailSubjectGroup(QWidget* page);
  QCheckBox* createCheckBox(QWidget* parent, const char* name, const QString& caption);
  QWidget* createTemplatesPage();
  QGroupBox* createTemplateGroup(QWidget* page, const QString& caption, int firstEdit);
  void addTemplateRow(QGroupBox* group, QGridLayout* layout, int line, int edit);
  void setTemplatePath(int edit, const QString& path);

  void loadSettings();
  void showLoadFailed();
  void disableTemplatePaths();
  void saveSettings();
  void showSettings(const CourierbaySettings& settings);
  CourierbaySettings settingsFromControls() const;
  std::array<std::pair<QCheckBox*, bool CourierbaySettings::*>, 7> checkBoxFields() const;
  void showTemplatePaths(const CourierbaySettings& settings);
  void readTemplatePaths(CourierbaySettings& settings) const;
  void setEmailSubjectFormat(int index);

  void saveAndClose();
  void showHelp();
  void browseForTemplate(int edit);
  void editTemplate(int edit);
  void recreateTemplate(int group);

  QString m_defaultTemplateFolder;
  // The service options no control edits, kept as loaded so that OK does not change them.
  CourierbaySettings m_loadedSettings;
  bool m_loaded = false;
  bool m_shown = false;

  QTabWidget* m_settingsTabs = nullptr;
  QCheckBox* m_activeCheckBox = nullptr;
  QCheckBox* m_processEmailsCheckBox = nullptr;
  QCheckBox* m_processSMSCheckBox = nullptr;
  QCheckBox* m_processPushoverCheckBox = nullptr;
  SpinEdit* m_checkTimeEdit = nullptr;
  QCheckBox* m_detailedLogCheckBox = nullptr;
  QCheckBox* m_limitLogsCheckBox = nullptr;
  SpinEdit* m_maximumLogsEdit = nullptr;
  QCheckBox* m_logSMSRequestsCheckBox = nullptr;
  QGroupBox* m_emailSubjectGroup = nullptr;
  QButtonGroup* m_emailSubjectItems = nullptr;
  QLineEdit* m_emailSubjectEdit = nullptr;
  QComboBox* m_emailSubjectFieldCombo = nullptr;
  std::array<QLineEdit*, 6> m_templateEdits{};
  std::array<QToolButton*, 6> m_browseButtons{};
  QLabel* m_statusLabel = nullptr;  // says why nothing can be saved
  QPushButton* m_okButton = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QPushButton* m_helpButton = nullptr;
};
