#include "cloudcontacts/ContactsServices.h"

#include <QtGlobal>

#include "settingsfiles/IniFile.h"

namespace {

QUrl address(const char* text) {
  return QUrl(QString::fromLatin1(text));
}

std::vector<ContactsService> defaultServices() {
  return {
      {.index = 0,
       .name = QStringLiteral("Google Contacts"),
       .componentName = QStringLiteral("GoogleContacts"),
       .tokenSection = QStringLiteral("GoogleContactsTokens"),
       .application = ContactsProvider::Google,
       .callbackPort = 8888,
       .registeredRedirect = false,
       .scope = QStringLiteral("https://www.googleapis.com/auth/userinfo.profile "
                               "https://www.googleapis.com/auth/userinfo.email "
                               "https://www.googleapis.com/auth/gmail.send "
                               "https://www.google.com/m8/feeds"),
       // Without these Google hands out no refresh token.
       .authorizationExtras = QStringLiteral("access_type=offline&prompt=consent"),
       .pkce = true,
       .authorizationUrl = address("https://accounts.google.com/o/oauth2/v2/auth"),
       .tokenUrl = address("https://oauth2.googleapis.com/token"),
       .tokenTestUrl = address("https://www.googleapis.com/oauth2/v3/userinfo"),
       .userInfoUrl = address("https://www.googleapis.com/oauth2/v3/userinfo"),
       .emailField = QStringLiteral("email"),
       .contactsUrl = address("https://people.googleapis.com/v1/people/me/"
                              "connections?personFields=names&pageSize=1000"),
       .listing = {.items = QStringLiteral("connections"),
                   .firstName = QStringLiteral("names/0/givenName"),
                   .lastName = QStringLiteral("names/0/familyName"),
                   .nextPageToken = QStringLiteral("nextPageToken")},
       .goodTokensNeedRefresh = true,
       .refreshBeforeTest = true,
       .testPageSize = 0,
       .testSkipsBlankNames = true},
      {.index = 1,
       .name = QStringLiteral("Microsoft Outlook"),
       .componentName = QStringLiteral("MicrosoftOutlook"),
       .tokenSection = QStringLiteral("MicrosoftOutlookTokens"),
       .application = ContactsProvider::Microsoft,
       .callbackPort = 80,
       .registeredRedirect = true,
       .scope = QStringLiteral("https://graph.microsoft.com/contacts.readwrite offline_access"),
       .pkce = true,
       .authorizationUrl =
           address("https://login.microsoftonline.com/common/oauth2/v2.0/authorize"),
       .tokenUrl = address("https://login.microsoftonline.com/common/oauth2/v2.0/token"),
       .tokenTestUrl = address("https://graph.microsoft.com/v1.0/me/contacts?$top=1&$select=id"),
       .contactsUrl =
           address("https://graph.microsoft.com/v1.0/me/contacts?$select=givenName,surname"),
       .listing = {.items = QStringLiteral("value"),
                   .firstName = QStringLiteral("givenName"),
                   .lastName = QStringLiteral("surname"),
                   .nextPageLink = QStringLiteral("@odata.nextLink"),
                   .pageSizeParameter = QStringLiteral("$top"),
                   .pageStartParameter = QStringLiteral("$skip")},
       .goodTokensNeedRefresh = false,
       .alreadyAuthorisedNotice = QStringLiteral(
           "Contacts Sync has already been authorized for your Microsoft Outlook Contacts."),
       .refreshBeforeTest = false,
       .testPageSize = 100,
       .testSkipsBlankNames = false},
      {.index = 2,
       .name = QStringLiteral("Microsoft Live"),
       .componentName = QStringLiteral("MicrosoftLive"),
       .tokenSection = QStringLiteral("MicrosoftLiveTokens"),
       .application = ContactsProvider::Microsoft,
       .callbackPort = 80,
       .registeredRedirect = false,
       .scope = QStringLiteral(
           "wl.basic wl.contacts_birthday wl.contacts_create wl.emails wl.offline_access"),
       // Sent although the service does not say it checks it: a server ignores parameters it
       // does not know (RFC 6749 3.1, 3.2), and one that checks it binds the code to this flow.
       .pkce = true,
       .authorizationUrl = address("https://login.live.com/oauth20_authorize.srf"),
       .tokenUrl = address("https://login.live.com/oauth20_token.srf"),
       .tokenTestUrl = address("https://apis.live.net/v5.0/me"),
       .contactsUrl = address("https://apis.live.net/v5.0/me/contacts"),
       .listing = {.items = QStringLiteral("data"),
                   .firstName = QStringLiteral("first_name"),
                   .lastName = QStringLiteral("last_name"),
                   .nextPageLink = QStringLiteral("paging/next")},
       .goodTokensNeedRefresh = false,
       .alreadyAuthorisedNotice = QStringLiteral(
           "Contacts Sync has already been authorized for your Microsoft Live Contacts."),
       .refreshBeforeTest = false,
       .testPageSize = 0,
       .testSkipsBlankNames = false},
  };
}

// The addresses a section of the endpoints file may replace.
const std::pair<const char*, QUrl ContactsService::*> kAddresses[] = {
    {"AuthorizationUrl", &ContactsService::authorizationUrl},
    {"TokenUrl", &ContactsService::tokenUrl},
    {"TokenTestUrl", &ContactsService::tokenTestUrl},
    {"UserInfoUrl", &ContactsService::userInfoUrl},
    {"ContactsUrl", &ContactsService::contactsUrl},
};

void applyOverrides(IniFile& file, ContactsService& service) {
  const QString& section = service.componentName;
  for (const auto& [key, member] : kAddresses) {
    const QString text = file.readString(section, QString::fromLatin1(key), QString());
    if (!text.isEmpty()) service.*member = QUrl(text);
  }
  const qint32 port = file.readInteger(section, QStringLiteral("CallbackPort"), 0);
  if (port > 0 && port <= 0xFFFF) service.callbackPort = quint16(port);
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
