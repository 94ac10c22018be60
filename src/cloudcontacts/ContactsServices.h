#pragma once
// The three online contacts services, one row each: everything that differs between them, for
// the cloud contacts components and for the dialog that drives them.
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <vector>

// Names a file whose sections (named like the components) may replace a service's addresses and
// callback port, so that a test can send every request to a provider of its own on loopback.
inline constexpr char kContactsEndpointsVariable[] = "RINGLARK_CONTACTS_ENDPOINTS_FILE";

// Which registered application a service signs in with; the two Microsoft services share one.
enum class ContactsProvider { Google, Microsoft };

// Where a contacts listing keeps its parts, as "/"-separated paths into the JSON answer (a number
// picks an array element).
struct ContactsListing {
  QString items;
  QString firstName;
  QString lastName;
  QString nextPageToken;       // sent back as the pageToken parameter
  QString nextPageLink;        // the whole address of the next page
  QString pageSizeParameter;   // for a request of one page
  QString pageStartParameter;  // index of the first contact of that page
};

struct ContactsService {
  int index;              // SelectedService
  QString name;           // shown in the dialog
  QString componentName;  // the component, and the section of the endpoints file
  QString tokenSection;   // in ContactsSync.ini
  ContactsProvider application;
  quint16 callbackPort;     // the redirect listener's port on 127.0.0.1
  bool registeredRedirect;  // the redirect address registered for the application is sent
  QString scope;
  QString authorizationExtras;  // further parameters of the sign-in request
  bool pkce;                    // the service accepts a code challenge
  QUrl authorizationUrl;
  QUrl tokenUrl;
  QUrl tokenTestUrl;  // answers success only for an accepted access token
  QUrl userInfoUrl;   // empty where the dialog shows no account address
  QString emailField;
  QUrl contactsUrl;
  ContactsListing listing;

  // How the dialog treats the service.
  bool goodTokensNeedRefresh;       // loaded tokens count only after a refresh as well
  QString alreadyAuthorisedNotice;  // shown when Authorize finds the tokens good; may be empty
  bool refreshBeforeTest;           // a test refreshes tokens that do not test good
  int testPageSize;                 // a test lists one page of this many; 0 lists all
  bool testSkipsBlankNames;
};

// The table, with the overrides of the endpoints file applied (read afresh on every call).
std::vector<ContactsService> contactsServices();
