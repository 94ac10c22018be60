// The Contacts Sync dialog's work with the cloud contacts components: one routine of each kind,
// driven by the service's row of the table.
#include <QComboBox>
#include <QLineEdit>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/ContactsApplications.h"
#include "common/CommonMethods.h"
#include "settings/AuthorizeDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settings/ContactsSyncTestDialog.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/VisibleText.h"

namespace {

QString TokenFileName() {
  return GetSettingsFolder() + QStringLiteral("\\ContactsSync.ini");
}

void ShowSignIn(CloudContacts& component, const QUrl& address) {
  ShowModalDialog<AuthorizeDialog>(address, component);
}

// A contact as the test lists it: "null" stands for a missing name, in any letter case. The
// names come from the service: what would break the line or turn the text is shown, not obeyed.
QString TestLine(const Contact& contact) {
  QString line = contact.FirstName + u' ' + contact.LastName;
  return VisibleText(line.remove(QStringLiteral("null"), Qt::CaseInsensitive));
}

}  // namespace

void ContactsSyncSettingsDialog::CreateComponents() {
  for (const ContactsService& service : m_services) {
    auto* component = new CloudContacts(service, this);
    component->SetSignInWindow(ShowSignIn);
    connect(component, &CloudContacts::ReceivedAccessToken, this,
            Reported(this, [this, component] { ReceivedAccessToken(*component); }));
    connect(component, &CloudContacts::AccessDenied, this,
            Reported(this, [this, component] { AccessDenied(*component); }));
    m_components.push_back(component);
  }
}

CloudContacts* ContactsSyncSettingsDialog::ChosenComponent() const {
  const int index = cmbContactsService->currentIndex();
  return index >= 0 && index < int(m_components.size()) ? m_components[std::size_t(index)]
                                                        : nullptr;
}

void ContactsSyncSettingsDialog::SetCredentials(CloudContacts& component) {
  const ContactsApplications applications = ContactsApplications::Load();
  const ContactsProvider application = component.Service().Application;
  component.SetApp(DecryptString(applications.Key(application)),
                   DecryptString(applications.Secret(application)),
                   applications.MicrosoftOutlookRedirectAddress);
}

void ContactsSyncSettingsDialog::LoadTokens(CloudContacts& component) {
  component.SetPersistTokens(TokenFileName(), component.Service().TokenSection);
  component.LoadTokens();
  if (!component.Service().GoodTokensNeedRefresh)
    m_serviceAuthorised = component.TestTokens();
  else if (component.TestTokens())
    m_serviceAuthorised = component.RefreshAccess();
  UpdateAuthorisationStatus();
}

void ContactsSyncSettingsDialog::Authorise(CloudContacts& component) {
  const ContactsService& service = component.Service();
  SetCredentials(component);
  LoadTokens(component);
  if (component.TestTokens() || component.RefreshAccess()) {
    m_serviceAuthorised = true;
    UpdateAuthorisationStatus();
    if (!service.AlreadyAuthorisedNotice.isEmpty())
      ShowInformation(service.AlreadyAuthorisedNotice);
  } else {
    m_accessRefused = false;
    component.DoAuth();
    // Said once the sign-in has ended: a box's own event loop must not run inside its signal.
    if (m_accessRefused)
      ShowInformation(QStringLiteral("%1 has not been authorized: access was refused on its "
                                     "sign-in page.")
                          .arg(service.Name));
  }
  if (!service.UserInfoUrl.isEmpty()) edtEmail->setText(component.GetUserInfo().Email);
}

void ContactsSyncSettingsDialog::RemoveTokens(CloudContacts& component) {
  component.SetPersistTokens(TokenFileName(), component.Service().TokenSection);
  component.ClearTokens();
}

void ContactsSyncSettingsDialog::btnAuthoriseClick() {
  if (CloudContacts* component = ChosenComponent()) Authorise(*component);
}

void ContactsSyncSettingsDialog::btnRemoveClick() {
  const QString name = ChosenServiceName();
  if (!ConfirmYesNo(QStringLiteral("Are you sure you want to remove access to %1?").arg(name)))
    return;
  if (CloudContacts* component = ChosenComponent()) RemoveTokens(*component);
  edtEmail->clear();
  m_serviceAuthorised = false;
  UpdateAuthorisationStatus();
  ShowInformation(QStringLiteral("Authorization for %1 has been removed.").arg(name));
}

void ContactsSyncSettingsDialog::btnTestClick() {
  CloudContacts* component = ChosenComponent();
  if (!component) return;
  const ContactsService& service = component->Service();
  QStringList lines;
  {
    const HourglassScope busy;
    SetCredentials(*component);
    LoadTokens(*component);
    if (service.RefreshBeforeTest && !component->TestTokens()) component->RefreshAccess();
    const std::vector<Contact> contacts = service.TestPageSize > 0
                                              ? component->GetContacts(0, service.TestPageSize)
                                              : component->GetContacts();
    for (const Contact& contact : contacts) {
      const QString line = TestLine(contact);
      if (!service.TestSkipsBlankNames || !line.trimmed().isEmpty()) lines << line;
    }
  }
  ShowModalDialog<ContactsSyncTestDialog>(service.Name + QStringLiteral(" Test"), lines);
}

void ContactsSyncSettingsDialog::ReceivedAccessToken(CloudContacts& component) {
  component.SaveTokens();
  m_serviceAuthorised = true;
  UpdateAuthorisationStatus();
}

void ContactsSyncSettingsDialog::AccessDenied(CloudContacts&) {
  m_serviceAuthorised = false;
  m_accessRefused = true;
  UpdateAuthorisationStatus();
}
