// The Contacts Sync dialog's work with the cloud contacts components: one routine of each kind,
// driven by the service's row of the table.
#include <QComboBox>
#include <QLineEdit>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/ContactsApplications.h"
#include "secrets/Cipher.h"
#include "settings/AuthorizeDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/ContactsSyncTestDialog.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/VisibleText.h"

namespace {

QString tokenFileName() {
  return getSettingsFolder() + QStringLiteral("\\ContactsSync.ini");
}

void showSignIn(CloudContacts& component, const QUrl& address) {
  showModalDialog<AuthorizeDialog>(address, component);
}

// A contact as the test lists it: "null" stands for a missing name, in any letter case. The
// names come from the service: what would break the line or turn the text is shown, not obeyed.
QString testLine(const Contact& contact) {
  QString line = contact.firstName + u' ' + contact.lastName;
  return visibleText(line.remove(QStringLiteral("null"), Qt::CaseInsensitive));
}

}  // namespace

void ContactsSyncSettingsDialog::createComponents() {
  for (const ContactsService& service : m_services) {
    auto* component = new CloudContacts(service, this);
    component->setSignInWindow(showSignIn);
    connect(component, &CloudContacts::receivedAccessToken, this,
            reported(this, [this, component] { receivedAccessToken(*component); }));
    connect(component, &CloudContacts::accessDenied, this,
            reported(this, [this, component] { accessDenied(*component); }));
    m_components.push_back(component);
  }
}

CloudContacts* ContactsSyncSettingsDialog::chosenComponent() const {
  const int index = m_contactsServiceCombo->currentIndex();
  return index >= 0 && index < int(m_components.size()) ? m_components[std::size_t(index)]
                                                        : nullptr;
}

void ContactsSyncSettingsDialog::setCredentials(CloudContacts& component) {
  const ContactsApplications applications = ContactsApplications::load();
  const ContactsProvider application = component.service().application;
  component.setApp(decryptString(applications.key(application)),
                   decryptString(applications.secret(application)),
                   applications.microsoftOutlookRedirectAddress);
}

void ContactsSyncSettingsDialog::loadTokens(CloudContacts& component) {
  component.setPersistTokens(tokenFileName(), component.service().tokenSection);
  component.loadTokens();
  if (!component.service().goodTokensNeedRefresh)
    m_serviceAuthorised = component.testTokens();
  else if (component.testTokens())
    m_serviceAuthorised = component.refreshAccess();
  updateAuthorisationStatus();
}

void ContactsSyncSettingsDialog::authorise(CloudContacts& component) {
  const ContactsService& service = component.service();
  setCredentials(component);
  loadTokens(component);
  if (component.testTokens() || component.refreshAccess()) {
    m_serviceAuthorised = true;
    updateAuthorisationStatus();
    if (!service.alreadyAuthorisedNotice.isEmpty())
      showInformation(service.alreadyAuthorisedNotice);
  } else {
    m_accessRefused = false;
    component.doAuth();
    // Said once the sign-in has ended: a box's own event loop must not run inside its signal.
    if (m_accessRefused)
      showInformation(QStringLiteral("%1 has not been authorized: access was refused on its "
                                     "sign-in page.")
                          .arg(service.name));
  }
  if (!service.userInfoUrl.isEmpty()) m_emailEdit->setText(component.getUserInfo().email);
}

void ContactsSyncSettingsDialog::removeTokens(CloudContacts& component) {
  component.setPersistTokens(tokenFileName(), component.service().tokenSection);
  component.clearTokens();
}

void ContactsSyncSettingsDialog::startAuthorisation() {
  if (CloudContacts* component = chosenComponent()) authorise(*component);
}

void ContactsSyncSettingsDialog::removeAuthorisation() {
  const QString name = chosenServiceName();
  if (!confirmYesNo(QStringLiteral("Are you sure you want to remove access to %1?").arg(name)))
    return;
  if (CloudContacts* component = chosenComponent()) removeTokens(*component);
  m_emailEdit->clear();
  m_serviceAuthorised = false;
  updateAuthorisationStatus();
  showInformation(QStringLiteral("Authorization for %1 has been removed.").arg(name));
}

void ContactsSyncSettingsDialog::testContacts() {
  CloudContacts* component = chosenComponent();
  if (!component) return;
  const ContactsService& service = component->service();
  QStringList lines;
  {
    const HourglassScope busy;
    setCredentials(*component);
    loadTokens(*component);
    if (service.refreshBeforeTest && !component->testTokens()) component->refreshAccess();
    const std::vector<Contact> contacts = service.testPageSize > 0
                                              ? component->getContacts(0, service.testPageSize)
                                              : component->getContacts();
    for (const Contact& contact : contacts) {
      const QString line = testLine(contact);
      if (!service.testSkipsBlankNames || !line.trimmed().isEmpty()) lines << line;
    }
  }
  showModalDialog<ContactsSyncTestDialog>(service.name + QStringLiteral(" Test"), lines);
}

void ContactsSyncSettingsDialog::receivedAccessToken(CloudContacts& component) {
  component.saveTokens();
  m_serviceAuthorised = true;
  updateAuthorisationStatus();
}

void ContactsSyncSettingsDialog::accessDenied(CloudContacts&) {
  m_serviceAuthorised = false;
  m_accessRefused = true;
  updateAuthorisationStatus();
}
