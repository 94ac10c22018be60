#pragma once
// The Contacts Sync settings: which online contacts service the Contacts Sync service uses, its
// authorisation (sign-in, test, removal), and the direction, frequency and start time of the
// synchronisation. Every way of closing saves the settings.
#include <QDialog>
#include <vector>

#include "cloudcontacts/ContactsServices.h"
#include "widgets/SettingBinding.h"

class GlyphLabel;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class CloudContacts;

class ContactsSyncSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ContactsSyncSettingsDialog(QWidget* parent = nullptr);

  // FormClose: runs SaveSettings whichever way the window closes, then closes it even when the
  // save raises.
  void done(int result) override;

 private:
  QGroupBox* NewServiceGroup();
  QGroupBox* NewDirectionGroup();
  QGroupBox* NewFrequencyGroup();
  void CreateComponents();

  SettingBindings Settings();
  void LoadSettings();
  void SaveSettings();
  void UpdateAuthorisationStatus();

  // The family of four, for any of the services.
  void SetCredentials(CloudContacts& component);
  void LoadTokens(CloudContacts& component);
  void Authorise(CloudContacts& component);
  void RemoveTokens(CloudContacts& component);

  void btnAuthoriseClick();
  void btnRemoveClick();
  void btnTestClick();
  void ReceivedAccessToken(CloudContacts& component);
  void AccessDenied(CloudContacts& component);

  CloudContacts* ChosenComponent() const;
  QString ChosenServiceName() const;

  std::vector<ContactsService> m_services;
  std::vector<CloudContacts*> m_components;  // one per service, in the table's order
  bool m_serviceAuthorised = false;
  bool m_accessRefused = false;  // by the user, during the sign-in under way

  QComboBox* cmbContactsService;
  GlyphLabel* lblAuthorised;
  QPushButton* btnAuthorise;
  QPushButton* btnRemove;
  QPushButton* btnTest;
  QLineEdit* edtEmail;
  QButtonGroup* rgSyncDirection;
  QComboBox* cmbSyncFrequency;
  QTimeEdit* edtSyncStartTime;
  QPushButton* btnClose;
};
