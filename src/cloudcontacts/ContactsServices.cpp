#include "cloudcontacts/ContactsServices.h"

#include <QtGlobal>

#include "settingsfiles/IniFile.h"

namespace {

QUrl address(const char* text) {
  return QUrl(QString::fromLatin1(text));
}

std::vector<ContactsService> defaultServices() {
  return {
      {.Index = 0,
       .Name = QStringLiteral("Google Contacts"),
       .ComponentName = QStringLiteral("GoogleContacts"),
       .TokenSection = QStringLiteral("GoogleContactsTokens"),
       .Application = ContactsProvider::Google,
       .CallbackPort = 8888,
       .RegisteredRedirect = false,
       .Scope = QStringLiteral("https://www.googleapis.com/auth/userinfo.profile "
                               "https://www.googleapis.com/auth/userinfo.email "
                               "https://www.googleapis.com/auth/gmail.send "
                               "https://www.google.com/m8/feeds"),
       // Without these Google hands out no refresh token.
       .AuthorizationExtras = QStringLiteral("access_type=offline&prompt=consent"),
       .Pkce = true,
       .AuthorizationUrl = address("https://accounts.google.com/o/oauth2/v2/auth"),
       .TokenUrl = address("https://oauth2.googleapis.com/token"),
       .TokenTestUrl = address("https://www.googleapis.com/oauth2/v3/userinfo"),
       .UserInfoUrl = address("https://www.googleapis.com/oauth2/v3/userinfo"),
       .EmailField = QStringLiteral("email"),
       .ContactsUrl = address("https://people.googleapis.com/v1/people/me/"
                              "connections?personFields=names&pageSize=1000"),
       .Listing = {.Items = QStringLiteral("connections"),
                   .FirstName = QStringLiteral("names/0/givenName"),
                   .LastName = QStringLiteral("names/0/familyName"),
                   .NextPageToken = QStringLiteral("nextPageToken")},
       .GoodTokensNeedRefresh = true,
       .RefreshBeforeTest = true,
       .TestPageSize = 0,
       .TestSkipsBlankNames = true},
      {.Index = 1,
       .Name = QStringLiteral("Microsoft Outlook"),
       .ComponentName = QStringLiteral("MicrosoftOutlook"),
       .TokenSection = QStringLiteral("MicrosoftOutlookTokens"),
       .Application = ContactsProvider::Microsoft,
       .CallbackPort = 80,
       .RegisteredRedirect = true,
       .Scope = QStringLiteral("https://graph.microsoft.com/contacts.readwrite offline_access"),
       .Pkce = true,
       .AuthorizationUrl =
           address("https://login.microsoftonline.com/common/oauth2/v2.0/authorize"),
       .TokenUrl = address("https://login.microsoftonline.com/common/oauth2/v2.0/token"),
       .TokenTestUrl = address("https://graph.microsoft.com/v1.0/me/contacts?$top=1&$select=id"),
       .ContactsUrl =
           address("https://graph.microsoft.com/v1.0/me/contacts?$select=givenName,surname"),
       .Listing = {.Items = QStringLiteral("value"),
                   .FirstName = QStringLiteral("givenName"),
                   .LastName = QStringLiteral("surname"),
                   .NextPageLink = QStringLiteral("@odata.nextLink"),
                   .PageSizeParameter = QStringLiteral("$top"),
                   .PageStartParameter = QStringLiteral("$skip")},
       .GoodTokensNeedRefresh = false,
       .AlreadyAuthorisedNotice = QStringLiteral(
           "Contacts Sync has already been authorized for your Microsoft Outlook Contacts."),
       .RefreshBeforeTest = false,
       .TestPageSize = 100,
       .TestSkipsBlankNames = false},
      {.Index = 2,
       .Name = QStringLiteral("Microsoft Live"),
       .ComponentName = QStringLiteral("MicrosoftLive"),
       .TokenSection = QStringLiteral("MicrosoftLiveTokens"),
       .Application = ContactsProvider::Microsoft,
       .CallbackPort = 80,
       .RegisteredRedirect = false,
       .Scope = QStringLiteral(
           "wl.basic wl.contacts_birthday wl.contacts_create wl.emails wl.offline_access"),
       // Sent although the service does not say it checks it: a server ignores parameters it
       // does not know (RFC 6749 3.1, 3.2), and one that checks it binds the code to this flow.
       .Pkce = true,
       .AuthorizationUrl = address("https://login.live.com/oauth20_authorize.srf"),
       .TokenUrl = address("https://login.live.com/oauth20_token.srf"),
       .TokenTestUrl = address("https://apis.live.net/v5.0/me"),
       .ContactsUrl = address("https://apis.live.net/v5.0/me/contacts"),
       .Listing = {.Items = QStringLiteral("data"),
                   .FirstName = QStringLiteral("first_name"),
                   .LastName = QStringLiteral("last_name"),
                   .NextPageLink = QStringLiteral("paging/next")},
       .GoodTokensNeedRefresh = false,
       .AlreadyAuthorisedNotice = QStringLiteral(
           "Contacts Sync has already been authorized for your Microsoft Live Contacts."),
       .RefreshBeforeTest = false,
       .TestPageSize = 0,
       .TestSkipsBlankNames = false},
  };
}

// The addresses a section of the endpoints file may replace.
const std::pair<const char*, QUrl ContactsService::*> kAddresses[] = {
    {"AuthorizationUrl", &ContactsService::AuthorizationUrl},
    {"TokenUrl", &ContactsService::TokenUrl},
    {"TokenTestUrl", &ContactsService::TokenTestUrl},
    {"UserInfoUrl", &ContactsService::UserInfoUrl},
    {"ContactsUrl", &ContactsService::ContactsUrl},
};

void applyOverrides(IniFile& file, ContactsService& service) {
  const QString& section = service.ComponentName;
  for (const auto& [key, member] : kAddresses) {
    const QString text = file.readString(section, QString::fromLatin1(key), QString());
    if (!text.isEmpty()) service.*member = QUrl(text);
  }
  const qint32 port = file.readInteger(section, QStringLiteral("CallbackPort"), 0);
  if (port > 0 && port <= 0xFFFF) service.CallbackPort = quint16(port);
}

}  // namespace

std::vector<ContactsService> contactsServices() {
  std::vector<ContactsService> services = defaultServices();
  const QString path = qEnvironmentVariable(kContactsEndpointsVariable);
  if (path.isEmpty()) return services;
  IniFile file(path, path);
  for (ContactsService& service : services) applyOverrides(file, service);
  return services;
}
