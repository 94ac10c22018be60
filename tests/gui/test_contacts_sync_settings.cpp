// The Contacts Sync settings dialog against a fake sign-in and contacts provider on 127.0.0.1.
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

#include "cloudcontacts/TokenStore.h"
#include "settings/AuthorizeDialog.h"
#include "settings/ContactsSyncSettingsDialog.h"
#include "settingsfiles/IniSettings.h"
#include "support/FakeContactsProvider.h"
#include "support/ModalAnswerer.h"
#include "support/NamedChild.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"
#include "widgets/GlyphLabel.h"

namespace {

const QString kFile = QStringLiteral("ContactsSync.ini");
const QString kNoService = QStringLiteral("No contacts service has been authorized.");
const QStringList kTokenKeys = {"ACCESS_TOKEN",      "AUTH_TOKEN",    "ACCESS_TOKEN_SECRET",
                                "AUTH_TOKEN_SECRET", "REFRESH_TOKEN", "EXTRA_DATA"};

// The desktop's web browser, as far as these tests go: it notes each address it is sent to, and
// the tests play the browser themselves.
class BrowserStandIn : public QObject {
  Q_OBJECT
 public:
  BrowserStandIn() {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~BrowserStandIn() override {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& address) { opened << address; }
};

struct Setup {
  TestMachine machine;
  FakeContactsProvider provider;
  BrowserStandIn browser;
  Setup() { provider.install(); }
};

QString statusText(QWidget& dialog) {
  return child<GlyphLabel>(dialog, "lblAuthorised")->caption();
}
bool Enabled(QWidget& dialog, const char* name) {
  return child<QWidget>(dialog, name)->isEnabled();
}
void click(QWidget& dialog, const char* name) {
  QTest::mouseClick(child<QPushButton>(dialog, name), Qt::LeftButton);
}
QString Email(QWidget& dialog) {
  return child<QLineEdit>(dialog, "edtEmail")->text();
}
void choose(QWidget& dialog, int service) {
  child<QComboBox>(dialog, "cmbContactsService")->setCurrentIndex(service);
}

QString storedValue(const QString& section, const QString& key) {
  return IniSettings(kFile).readString(section, key, QStringLiteral("<absent>"));
}
void store(const QString& section, const QString& key, const QString& value) {
  IniSettings(kFile).writeString(section, key, value);
}
TokenStore tokenStore(const QString& section) {
  return TokenStore(getSettingsFolder() + QStringLiteral("\\ContactsSync.ini"), section);
}
// The state a former session left: a chosen service, authorised or not, and its tokens.
void authorised(int service, bool authorised, const QString& section, const FakeTokens& tokens) {
  store("ContactsService", "SelectedService", QString::number(service));
  store("ContactsService", "ServiceAuthorized", authorised ? "1" : "0");
  tokenStore(section).save({tokens.access, tokens.refresh, {}});
}
std::string rawFile(Setup& setup) {
  return setup.machine.readFile(
      (getSettingsFolder() + QStringLiteral("\\ContactsSync.ini")).toStdWString());
}

// Answers the sign-in window once with the browser's visit, and every other window by closing it
// after handing it to seen.
void signInWith(ModalAnswerer& answerer, Setup& setup, std::function<void(QUrl&)> alter = {},
                bool closeAfterRedirect = false, std::function<void(QWidget*)> seen = {}) {
  auto visited = std::make_shared<bool>(false);
  answerer.onDialog = [&setup, visited, alter, closeAfterRedirect, seen](QWidget* window) {
    auto* signIn = qobject_cast<AuthorizeDialog*>(window);
    if (!signIn) {
      if (seen) seen(window);
      window->close();
      return;
    }
    if (*visited) return;
    *visited = true;
    if (seen) seen(window);
    QPointer<QWidget> guarded(window);
    setup.provider.browse(signIn->signInAddress(), alter, [guarded, closeAfterRedirect] {
      if (closeAfterRedirect && guarded) guarded->close();
    });
  };
}

}  // namespace

class ContactsSyncSettings : public QObject {
  Q_OBJECT
 private slots:
  void firstUseWithoutAFile();
  void authorisedStateComesFromTheFileAlone();
  void signInStoresSealedTokens_data();
  void signInStoresSealedTokens();
  void refusedSignInLeavesTheSectionEmpty();
  void redirectWithAWrongStateIsRejected();
  void cancelKeepsTheStoredTokensAndStopsListening();
  void providerValuesCannotAddSettings();
  void providerErrorIsShownAsPlainText();
  void goodMicrosoftTokensNeedNoSignIn();
  void removeEmptiesTheLiveSectionAndAuthorizeSignsInAgain();
  void googleTestSkipsBlankAndNullNames();
  void outlookTestListsAtMostOneHundred();
  void refusedTestEndsBeforeTheTestWindowWithTheNormalCursor();
  void closeBoxSavesDirectionFrequencyAndTime();
};

void ContactsSyncSettings::firstUseWithoutAFile() {
  Setup setup;
  ModalAnswerer answerer;
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  QCOMPARE(child<QComboBox>(dialog, "cmbContactsService")->currentIndex(), -1);
  QCOMPARE(statusText(dialog), kNoService);
  QVERIFY(Enabled(dialog, "btnAuthorise"));
  QVERIFY(!Enabled(dialog, "btnRemove") && !Enabled(dialog, "btnTest"));
  QCOMPARE(dialog.findChildren<QRadioButton*>().value(0)->isChecked(), true);
  QCOMPARE(child<QComboBox>(dialog, "cmbSyncFrequency")->currentText(), QString("5 minutes"));
  QCOMPARE(child<QTimeEdit>(dialog, "edtSyncStartTime")->text(), QString("10:00 PM"));
  click(dialog, "btnAuthorise");  // no service chosen: nothing happens
  QVERIFY(answerer.seen.isEmpty());
  click(dialog, "btnClose");
  QVERIFY(!dialog.isVisible());
  QCOMPARE(storedValue("ContactsService", "SelectedService"), QString("-1"));
  QCOMPARE(storedValue("ContactsService", "ServiceAuthorized"), QString("0"));
  QCOMPARE(storedValue("Settings", "SyncFrequency"), QString("0"));
  QVERIFY(setup.provider.requests.isEmpty());
}

void ContactsSyncSettings::authorisedStateComesFromTheFileAlone() {
  Setup setup;
  store("ContactsService", "SelectedService", "1");
  store("ContactsService", "ServiceAuthorized", "1");
  store("ContactsService", "Email", "someone@example.test");
  ContactsSyncSettingsDialog dialog;
  QCOMPARE(statusText(dialog), QString("Microsoft Outlook has been authorized."));
  QVERIFY(!Enabled(dialog, "cmbContactsService") && !Enabled(dialog, "btnAuthorise"));
  QVERIFY(Enabled(dialog, "btnRemove") && Enabled(dialog, "btnTest"));
  QCOMPARE(Email(dialog), QString("someone@example.test"));
  QVERIFY(setup.provider.requests.isEmpty());
}

void ContactsSyncSettings::signInStoresSealedTokens_data() {
  QTest::addColumn<int>("service");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("scope");
  QTest::addColumn<bool>("pkce");
  QTest::addColumn<bool>("registeredRedirect");
  QTest::addColumn<bool>("showsEmail");
  QTest::newRow("Google Contacts")
      << 0 << "GoogleContactsTokens"
      << "https://www.googleapis.com/auth/userinfo.profile "
         "https://www.googleapis.com/auth/userinfo.email "
         "https://www.googleapis.com/auth/gmail.send https://www.google.com/m8/feeds"
      << true << false << true;
  QTest::newRow("Microsoft Outlook")
      << 1 << "MicrosoftOutlookTokens"
      << "https://graph.microsoft.com/contacts.readwrite offline_access" << true << true << false;
  QTest::newRow("Microsoft Live")
      << 2 << "MicrosoftLiveTokens"
      << "wl.basic wl.contacts_birthday wl.contacts_create wl.emails wl.offline_access" << true
      << false << false;
}

void ContactsSyncSettings::signInStoresSealedTokens() {
  QFETCH(int, service);
  QFETCH(QString, section);
  QFETCH(QString, scope);
  QFETCH(bool, pkce);
  QFETCH(bool, registeredRedirect);
  QFETCH(bool, showsEmail);
  Setup setup;
  ModalAnswerer answerer;
  QString title, explanation, address;
  signInWith(answerer, setup, {}, false, [&](QWidget* window) {
    title = window->windowTitle();
    explanation = child<QLabel>(*window, "lblSignIn")->text();
    address = child<QLineEdit>(*window, "edtAddress")->text();
  });
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  choose(dialog, service);
  click(dialog, "btnAuthorise");

  const QString name = QTest::currentDataTag();
  QCOMPARE(title, QString("Authorize"));
  QVERIFY(explanation.startsWith("The sign-in to " + name + " continues in your web browser."));
  QCOMPARE(setup.browser.opened.size(), 1);
  QCOMPARE(address, setup.browser.opened.value(0).toString(QUrl::FullyEncoded));
  QTRY_VERIFY(setup.provider.servedPage.contains("The sign-in to " + name + " is complete."));
  QCOMPARE(statusText(dialog), name + " has been authorized.");
  QVERIFY(!Enabled(dialog, "cmbContactsService") && Enabled(dialog, "btnTest"));
  QCOMPARE(Email(dialog), showsEmail ? setup.provider.email : QString());
  QVERIFY(answerer.seen.isEmpty());

  const FakeRequest signIn = setup.provider.requestsTo("/authorize").value(0);
  QCOMPARE(signIn.value("client_id"), setup.provider.clientId);
  QCOMPARE(signIn.value("scope"), scope);
  const QString listener =
      QString("http://127.0.0.1:%1/").arg(setup.provider.callbackPort(service));
  QCOMPARE(signIn.value("redirect_uri"),
           registeredRedirect ? setup.provider.outlookRedirect() : listener);
  QCOMPARE(signIn.value("code_challenge_method"), pkce ? QString("S256") : QString());
  QCOMPARE(setup.provider.requestsTo("/token").value(0).value("code_verifier").isEmpty(), !pkce);

  const OAuthTokens stored = tokenStore(section).load();
  QCOMPARE(stored.accessToken, QString("ya29.access-1"));
  QCOMPARE(stored.refreshToken, QString("1//refresh+1"));
  const std::string raw = rawFile(setup);
  QVERIFY(raw.find("ya29") == std::string::npos && raw.find("refresh+") == std::string::npos);

  dialog.close();
  QCOMPARE(storedValue("ContactsService", "SelectedService"), QString::number(service));
  QCOMPARE(storedValue("ContactsService", "ServiceAuthorized"), QString("1"));
  QCOMPARE(storedValue("ContactsService", "Email"), showsEmail ? setup.provider.email : QString());
}

void ContactsSyncSettings::refusedSignInLeavesTheSectionEmpty() {
  Setup setup;
  setup.provider.refuseSignIn = true;
  authorised(0, false, "GoogleContactsTokens", {"stale-access", "stale-refresh"});
  ModalAnswerer answerer;
  signInWith(answerer, setup);
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnAuthorise");
  QCOMPARE(statusText(dialog), kNoService);
  QCOMPARE(answerer.texts().value(0),
           QString("Google Contacts has not been authorized: access was refused on its sign-in "
                   "page."));
  QVERIFY(Enabled(dialog, "btnAuthorise"));
  for (const QString& key : kTokenKeys)
    QCOMPARE(storedValue("GoogleContactsTokens", key), QString());
  QVERIFY(setup.provider.requestsTo("/token").size() == 1);  // only the failed refresh
}

void ContactsSyncSettings::redirectWithAWrongStateIsRejected() {
  Setup setup;
  store("ContactsService", "SelectedService", "0");
  ModalAnswerer answerer;
  signInWith(
      answerer, setup,
      [](QUrl& redirect) {
        QUrlQuery query(redirect);
        query.removeAllQueryItems("state");
        query.addQueryItem("state", "forged");
        redirect.setQuery(query);
      },
      true);
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnAuthorise");
  QCOMPARE(setup.provider.requestsTo("/authorize").size(), 1);
  QVERIFY(setup.provider.requestsTo("/token").isEmpty());
  QCOMPARE(statusText(dialog), kNoService);
  QCOMPARE(storedValue("GoogleContactsTokens", "ACCESS_TOKEN"), QString("<absent>"));  // untouched
}

void ContactsSyncSettings::cancelKeepsTheStoredTokensAndStopsListening() {
  Setup setup;
  authorised(0, false, "GoogleContactsTokens", {"stale-access", "stale-refresh"});
  ModalAnswerer answerer;
  answerer.onDialog = [](QWidget* window) {
    if (auto* signIn = qobject_cast<AuthorizeDialog*>(window))
      QTest::mouseClick(child<QPushButton>(*signIn, "btnCancel"), Qt::LeftButton);
  };
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnAuthorise");
  QCOMPARE(setup.browser.opened.size(), 1);
  QCOMPARE(statusText(dialog), kNoService);
  QCOMPARE(tokenStore("GoogleContactsTokens").load(),
           (OAuthTokens{"stale-access", "stale-refresh", {}}));
  QTcpServer port;
  QVERIFY(port.listen(QHostAddress::LocalHost, setup.provider.callbackPort(0)));
}

void ContactsSyncSettings::providerValuesCannotAddSettings() {
  Setup setup;
  setup.provider.email = "admin@example.test\r\n[ContactsService]\nSelectedService=2\rX=1";
  ModalAnswerer answerer;
  signInWith(answerer, setup);
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  choose(dialog, 0);
  click(dialog, "btnAuthorise");
  dialog.close();
  QCOMPARE(storedValue("ContactsService", "SelectedService"), QString("0"));
  QCOMPARE(storedValue("ContactsService", "X"), QString("<absent>"));
  QStringList sections;
  for (const QString& line : QString::fromStdString(rawFile(setup)).split('\n'))
    if (line.startsWith('[')) sections << line.trimmed();
  sections.sort();
  QCOMPARE(sections, (QStringList{"[ContactsService]", "[GoogleContactsTokens]", "[Settings]"}));
  QVERIFY(storedValue("ContactsService", "Email").startsWith("admin@example.test"));
}

void ContactsSyncSettings::providerErrorIsShownAsPlainText() {
  Setup setup;
  setup.provider.refuseSignIn = true;
  setup.provider.signInError = "invalid_scope";
  setup.provider.refusalDescription = "<b>Scope</b> <a href=\"http://evil.test/\">fix it here</a>";
  store("ContactsService", "SelectedService", "0");
  ModalAnswerer answerer;
  signInWith(answerer, setup);
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnAuthorise");  // the refusal is reported in the error window
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].text, "The sign-in to Google Contacts failed. invalid_scope: " +
                                      setup.provider.refusalDescription);
  QCOMPARE(answerer.seen[0].format, Qt::PlainText);
  QTRY_VERIFY(setup.provider.servedPage.contains("&lt;b&gt;Scope&lt;/b&gt; &lt;a href="));
  QVERIFY(!setup.provider.servedPage.contains("<b>Scope"));
}

void ContactsSyncSettings::goodMicrosoftTokensNeedNoSignIn() {
  Setup setup;
  authorised(1, false, "MicrosoftOutlookTokens", setup.provider.issueTokens());
  ModalAnswerer answerer;
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnAuthorise");
  QCOMPARE(answerer.texts(),
           QStringList{
               "Contacts Sync has already been authorized for your Microsoft Outlook Contacts."});
  QCOMPARE(answerer.seen.value(0).icon, QMessageBox::Information);
  QCOMPARE(statusText(dialog), QString("Microsoft Outlook has been authorized."));
  QVERIFY(setup.provider.requestsTo("/authorize").isEmpty());
}

void ContactsSyncSettings::removeEmptiesTheLiveSectionAndAuthorizeSignsInAgain() {
  Setup setup;
  authorised(2, true, "MicrosoftLiveTokens", {"live-access", "live-refresh"});
  tokenStore("GoogleContactsTokens").save({"google-access", "google-refresh", {}});
  store("ContactsService", "Email", "someone@example.test");
  ModalAnswerer answerer({QMessageBox::No, QMessageBox::Yes});
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnRemove");  // answered No: nothing changes
  QCOMPARE(tokenStore("MicrosoftLiveTokens").load().accessToken, QString("live-access"));
  QCOMPARE(statusText(dialog), QString("Microsoft Live has been authorized."));
  click(dialog, "btnRemove");
  QCOMPARE(answerer.texts(),
           (QStringList{"Are you sure you want to remove access to Microsoft Live?",
                        "Are you sure you want to remove access to Microsoft Live?",
                        "Authorization for Microsoft Live has been removed."}));
  for (const QString& key : kTokenKeys)
    QCOMPARE(storedValue("MicrosoftLiveTokens", key), QString());
  QCOMPARE(tokenStore("GoogleContactsTokens").load().accessToken, QString("google-access"));
  QCOMPARE(Email(dialog), QString());
  QCOMPARE(statusText(dialog), kNoService);
  QVERIFY(setup.provider.requests.isEmpty());

  QUrl signInShown;
  answerer.onDialog = [&](QWidget* window) {
    if (auto* signIn = qobject_cast<AuthorizeDialog*>(window))
      signInShown = signIn->signInAddress();
    window->close();
  };
  click(dialog, "btnAuthorise");
  QCOMPARE(signInShown.path(), QString("/authorize"));
  QCOMPARE(statusText(dialog), kNoService);  // closed without finishing
}

void ContactsSyncSettings::googleTestSkipsBlankAndNullNames() {
  Setup setup;
  setup.provider.contacts = {{"Ada", "Lovelace"},
                             {"null", "null"},
                             {QJsonValue(), QJsonValue()},
                             {"Nullberry", "Finn"},
                             {QJsonValue::Undefined, QJsonValue::Undefined},
                             {"Grace", "NULL"},
                             {"  ", ""},
                             {"Eve\nMallory", QString::fromUtf8("\u202Etxt.exe\tX")}};
  authorised(0, true, "GoogleContactsTokens", setup.provider.issueTokens());
  ModalAnswerer answerer;
  QString caption, shown;
  answerer.onDialog = [&](QWidget* window) {
    caption = window->windowTitle();
    shown = child<QPlainTextEdit>(*window, "mmoTest")->toPlainText();
    window->close();
  };
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnTest");
  QCOMPARE(caption, QString("Google Contacts Test"));
  // A name's line break, tab and direction override are shown, not obeyed.
  QCOMPARE(shown.split('\n'),
           (QStringList{"Ada Lovelace", "berry Finn", "Grace ",
                        QString::fromUtf8("Eve\u240AMallory <U+202E>txt.exe\u2409X")}));
  QCOMPARE(setup.provider.requestsTo("/google/contacts").size(), 3);  // pages of three
}

void ContactsSyncSettings::outlookTestListsAtMostOneHundred() {
  Setup setup;
  for (int i = 1; i <= 130; ++i)
    setup.provider.contacts.push_back({QString("First%1").arg(i), QString("Last%1").arg(i)});
  authorised(1, true, "MicrosoftOutlookTokens", setup.provider.issueTokens());
  ModalAnswerer answerer;
  QStringList lines;
  answerer.onDialog = [&](QWidget* window) {
    lines = child<QPlainTextEdit>(*window, "mmoTest")->toPlainText().split('\n');
    window->close();
  };
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnTest");
  QCOMPARE(lines.size(), 100);
  QCOMPARE(lines.first(), QString("First1 Last1"));
  QCOMPARE(lines.last(), QString("First100 Last100"));
  const QList<FakeRequest> pages = setup.provider.requestsTo("/outlook/contacts");
  QCOMPARE(pages.size(), 1);
  QCOMPARE(pages[0].value("$top"), QString("100"));
  QCOMPARE(pages[0].value("$skip"), QString("0"));
}

void ContactsSyncSettings::refusedTestEndsBeforeTheTestWindowWithTheNormalCursor() {
  Setup setup;
  authorised(1, true, "MicrosoftOutlookTokens", setup.provider.issueTokens());
  setup.provider.expireAccessTokens();
  ModalAnswerer answerer;
  bool testWindowShown = false;
  answerer.onDialog = [&](QWidget* window) {
    testWindowShown = true;
    window->close();
  };
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  click(dialog, "btnTest");
  QCOMPARE(answerer.seen.size(), 1);  // the error window
  QCOMPARE(answerer.seen[0].text,
           QString("Microsoft Outlook refused the list of contacts (HTTP 401: Invalid "
                   "Credentials)."));
  QVERIFY(!testWindowShown);
  QVERIFY(!QApplication::overrideCursor());
  QCOMPARE(statusText(dialog), kNoService);  // the loaded tokens no longer test good
}

void ContactsSyncSettings::closeBoxSavesDirectionFrequencyAndTime() {
  Setup setup;
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  QTest::mouseClick(dialog.findChildren<QRadioButton*>().value(1), Qt::LeftButton);
  child<QComboBox>(dialog, "cmbSyncFrequency")->setCurrentIndex(5);
  child<QTimeEdit>(dialog, "edtSyncStartTime")->setTime(QTime(6, 30));
  dialog.close();
  IniSettings settings(kFile);
  QCOMPARE(settings.readInteger("Settings", "SyncDirection", -9), 1);
  QCOMPARE(settings.readInteger("Settings", "SyncFrequency", -9), 5);
  QCOMPARE(settings.readTime("Settings", "SyncStartTime", QTime()), QTime(6, 30));
}

QTEST_MAIN(ContactsSyncSettings)
#include "test_contacts_sync_settings.moc"
