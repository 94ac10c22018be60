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
  QString Items;
  QString FirstName;
  QString LastName;
  QString NextPageToken;       // sent back as the pageToken parameter
  QString NextPageLink;        // the whole address of the next page
  QString PageSizeParameter;   // for a request of one page
  QString PageStartParameter;  // index of the first contact of that page
};

struct ContactsService {
  int Index;              // SelectedService
  QString Name;           // shown in the dialog
  QString ComponentName;  // the component, and the section of the endpoints file
  QString TokenSection;   // in ContactsSync.ini
  ContactsProvider Application;
  quint16 CallbackPort;     // the redirect listener's port on 127.0.0.1
  bool RegisteredRedirect;  // the redirect address registered for the application is sent
  QString Scope;
  QString AuthorizationExtras;  // further parameters of the sign-in request
  bool Pkce;                    // the service accepts a code challenge
  QUrl AuthorizationUrl;
  QUrl TokenUrl;
  QUrl TokenTestUrl;  // answers success only for an accepted access token
  QUrl UserInfoUrl;   // empty where the dialog shows no account address
  QString EmailField;
  QUrl ContactsUrl;
  ContactsListing Listing;

  // How the dialog treats the service.
  bool GoodTokensNeedRefresh;       // loaded tokens count only after a refresh as well
  QString AlreadyAuthorisedNotice;  // shown when Authorize finds the tokens good; may be empty
  bool RefreshBeforeTest;           // a test refreshes tokens that do not test good
  int TestPageSize;                 // a test lists one page of this many; 0 lists all
  bool TestSkipsBlankNames;
};

// The table, with the overrides of the endpoints file applied (read afresh on every call).
std::vector<ContactsService> contactsServices();
