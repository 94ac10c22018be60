// The Contacts Sync dialog's work with the cloud contacts components: one routine of each kind,
// driven by the service's row of the table.
#include <QComboBox>
#include <QLineEdit>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/ContactsApplications.h"
#include "common/CommonMethods.h"
#include "settings/FormAuthorize.h"
#include "settings/FormContactsSyncSettings.h"
#include "settings/FormContactsSyncTest.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"
#include "widgets/VisibleText.h"

namespace {

QString TokenFileName() {
  return GetSettingsFolder() + QStringLiteral("\\ContactsSync.ini");
}

void ShowSignIn(TCloudContacts& component, const QUrl& address) {
  ShowModalDialog<TfrmAuthorize>(address, component);
}

// A contact as the test lists it: "null" stands for a missing name, in any letter case. The
// names come from the service: what would break the line or turn the text is shown, not obeyed.
QString TestLine(const TContact& contact) {
  QString line = contact.FirstName + u' ' + contact.LastName;
  return VisibleText(line.remove(QStringLiteral("null"), Qt::CaseInsensitive));
}

}  // namespace

void TfrmContactsSyncSettings::CreateComponents() {
  for (const TContactsService& service : FServices) {
    auto* component = new TCloudContacts(service, this);
    component->SetSignInWindow(ShowSignIn);
    connect(component, &TCloudContacts::ReceivedAccessToken, this,
            Reported(this, [this, component] { ReceivedAccessToken(*component); }));
    connect(component, &TCloudContacts::AccessDenied, this,
            Reported(this, [this, component] { AccessDenied(*component); }));
    FComponents.push_back(component);
  }
}

TCloudContacts* TfrmContactsSyncSettings::ChosenComponent() const {
  const int index = cmbContactsService->currentIndex();
  return index >= 0 && index < int(FComponents.size()) ? FComponents[std::size_t(index)] : nullptr;
}

void TfrmContactsSyncSettings::SetCredentials(TCloudContacts& component) {
  const TContactsApplications applications = TContactsApplications::Load();
  const TApplication application = component.Service().Application;
  component.SetApp(DecryptString(applications.Key(application)),
                   DecryptString(applications.Secret(application)),
                   applications.MicrosoftOutlookRedirectAddress);
}

void TfrmContactsSyncSettings::LoadTokens(TCloudContacts& component) {
  component.SetPersistTokens(TokenFileName(), component.Service().TokenSection);
  component.LoadTokens();
  if (!component.Service().GoodTokensNeedRefresh)
    FServiceAuthorised = component.TestTokens();
  else if (component.TestTokens())
    FServiceAuthorised = component.RefreshAccess();
  UpdateAuthorisationStatus();
}

void TfrmContactsSyncSettings::Authorise(TCloudContacts& component) {
  const TContactsService& service = component.Service();
  SetCredentials(component);
  LoadTokens(component);
  if (component.TestTokens() || component.RefreshAccess()) {
    FServiceAuthorised = true;
    UpdateAuthorisationStatus();
    if (!service.AlreadyAuthorisedNotice.isEmpty())
      ShowInformation(service.AlreadyAuthorisedNotice);
  } else {
    FAccessRefused = false;
    component.DoAuth();
    // Said once the sign-in has ended: a box's own event loop must not run inside its signal.
    if (FAccessRefused)
      ShowInformation(QStringLiteral("%1 has not been authorized: access was refused on its "
                                     "sign-in page.")
                          .arg(service.Name));
  }
  if (!service.UserInfoUrl.isEmpty()) edtEmail->setText(component.GetUserInfo().Email);
}

void TfrmContactsSyncSettings::RemoveTokens(TCloudContacts& component) {
  component.SetPersistTokens(TokenFileName(), component.Service().TokenSection);
  component.ClearTokens();
}

void TfrmContactsSyncSettings::btnAuthoriseClick() {
  if (TCloudContacts* component = ChosenComponent()) Authorise(*component);
}

void TfrmContactsSyncSettings::btnRemoveClick() {
  const QString name = ChosenServiceName();
  if (!ConfirmYesNo(QStringLiteral("Are you sure you want to remove access to %1?").arg(name)))
    return;
  if (TCloudContacts* component = ChosenComponent()) RemoveTokens(*component);
  edtEmail->clear();
  FServiceAuthorised = false;
  UpdateAuthorisationStatus();
  ShowInformation(QStringLiteral("Authorization for %1 has been removed.").arg(name));
}

void TfrmContactsSyncSettings::btnTestClick() {
  TCloudContacts* component = ChosenComponent();
  if (!component) return;
  const TContactsService& service = component->Service();
  QStringList lines;
  {
    const HourglassScope busy;
    SetCredentials(*component);
    LoadTokens(*component);
    if (service.RefreshBeforeTest && !component->TestTokens()) component->RefreshAccess();
    const std::vector<TContact> contacts = service.TestPageSize > 0
                                               ? component->GetContacts(0, service.TestPageSize)
                                               : component->GetContacts();
    for (const TContact& contact : contacts) {
      const QString line = TestLine(contact);
      if (!service.TestSkipsBlankNames || !line.trimmed().isEmpty()) lines << line;
    }
  }
  ShowModalDialog<TfrmContactsSyncTest>(service.Name + QStringLiteral(" Test"), lines);
}

void TfrmContactsSyncSettings::ReceivedAccessToken(TCloudContacts& component) {
  component.SaveTokens();
  FServiceAuthorised = true;
  UpdateAuthorisationStatus();
}

void TfrmContactsSyncSettings::AccessDenied(TCloudContacts&) {
  FServiceAuthorised = false;
  FAccessRefused = true;
  UpdateAuthorisationStatus();
}
