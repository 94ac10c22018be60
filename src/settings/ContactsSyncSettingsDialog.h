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

  // onClosed: runs saveSettings whichever way the window closes, then closes it even when the
  // save raises.
  void done(int result) override;

 private:
  QGroupBox* newServiceGroup();
  QGroupBox* newDirectionGroup();
  QGroupBox* newFrequencyGroup();
  void createComponents();

  SettingBindings settings();
  void loadSettings();
  void saveSettings();
  void updateAuthorisationStatus();

  // The family of four, for any of the services.
  void setCredentials(CloudContacts& component);
  void loadTokens(CloudContacts& component);
  void authorise(CloudContacts& component);
  void removeTokens(CloudContacts& component);

  void startAuthorisation();
  void removeAuthorisation();
  void testContacts();
  void receivedAccessToken(CloudContacts& component);
  void accessDenied(CloudContacts& component);

  CloudContacts* chosenComponent() const;
  QString chosenServiceName() const;

  std::vector<ContactsService> m_services;
  std::vector<CloudContacts*> m_components;  // one per service, in the table's order
  bool m_serviceAuthorised = false;
  bool m_accessRefused = false;  // by the user, during the sign-in under way

  QComboBox* m_contactsServiceCombo;
  GlyphLabel* m_authorisedLabel;
  QPushButton* m_authoriseButton;
  QPushButton* m_removeButton;
  QPushButton* m_testButton;
  QLineEdit* m_emailEdit;
  QButtonGroup* m_syncDirectionGroup;
  QComboBox* m_syncFrequencyCombo;
  QTimeEdit* m_syncStartTimeEdit;
  QPushButton* m_closeButton;
};
