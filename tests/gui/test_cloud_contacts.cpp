// The cloud contacts component on its own, against the fake provider on 127.0.0.1: the failures
// Qt's flow does not report, refreshes, and services that cannot be reached.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QtTest>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/CloudContactsError.h"
#include "support/FakeContactsProvider.h"
#include "support/SlowBuild.h"
#include "support/TestMachine.h"
#include "system/SystemRoutines.h"

namespace {

ContactsService Google() {
  return contactsServices().at(0);
}

// A component of the service with the provider's client and tokens kept in the settings file;
// its sign-in window lets the browser visit and waits until the sign-in has ended.
struct Component {
  CloudContacts contacts;
  explicit Component(FakeContactsProvider& provider, const ContactsService& service = Google())
      : contacts(service) {
    contacts.setApp(provider.clientId, provider.clientSecret);
    contacts.setPersistTokens(getSettingsFolder() + "\\ContactsSync.ini", service.tokenSection);
    contacts.setSignInWindow([&provider](CloudContacts& component, const QUrl& address) {
      QEventLoop window;
      QObject::connect(&component, &CloudContacts::signInEnded, &window, &QEventLoop::quit);
      provider.browse(address);
      window.exec();
    });
  }
};

}  // namespace

class CloudContactsTest : public QObject {
  Q_OBJECT
 private slots:
  void tokenEndpointRefusingTheCodeFailsTheSignInAtOnce();
  void refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken_data();
  void refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken();
  void aRotatedRefreshTokenIsStoredForTheNextRefresh();
  void serviceThatCannotBeReachedRaises();
  void signInWindowClosedDuringTheCodeExchangeEndsQuietly();
  void answerOfAnotherSignInIsIgnored_data();
  void answerOfAnotherSignInIsIgnored();
  void busyCallbackPortIsReportedAtOnce();
  void aRedirectNamingLocalhostIsTakenOnIPv6TooAndNobodyElseHoldsIt();
  void signInErrorIsFormDecoded();
  void addressThatIsNotHttpsIsRefusedBeforeAnyRequest_data();
  void addressThatIsNotHttpsIsRefusedBeforeAnyRequest();
};

void CloudContactsTest::tokenEndpointRefusingTheCodeFailsTheSignInAtOnce() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  provider.refuseCodes = true;
  Component component(provider);
  QSignalSpy received(&component.contacts, &CloudContacts::receivedAccessToken);
  QElapsedTimer clock;
  clock.start();
  QString message;
  try {
    component.contacts.doAuth();
  } catch (const CloudContactsError& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QString("The sign-in to Google Contacts failed. HTTP 400: invalid_grant: "
                            "Malformed auth code."));
  QVERIFY(clock.elapsed() < 5000 + kSlowBuildSlackMs);  // not left to the transfer timeout
  QCOMPARE(received.count(), 0);
  QCOMPARE(component.contacts.tokens(), OAuthTokens());
}

void CloudContactsTest::refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken_data() {
  QTest::addColumn<bool>("known");
  QTest::newRow("known") << true;
  QTest::newRow("revoked") << false;
}

void CloudContactsTest::refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken() {
  QFETCH(bool, known);
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  const FakeTokens issued = known ? provider.issueTokens() : FakeTokens{"old", "1//revoked"};
  provider.expireAccessTokens();
  Component component(provider);
  TokenStore(getSettingsFolder() + "\\ContactsSync.ini", "GoogleContactsTokens")
      .save({issued.access, issued.refresh, {}});
  component.contacts.loadTokens();
  QVERIFY(!component.contacts.testTokens());
  QCOMPARE(component.contacts.refreshAccess(), known);
  QCOMPARE(component.contacts.testTokens(), known);
  QCOMPARE(component.contacts.tokens().refreshToken, issued.refresh);
  const FakeRequest refresh = provider.requestsTo("/token").value(0);
  QCOMPARE(refresh.value("grant_type"), QString("refresh_token"));
  QCOMPARE(refresh.value("refresh_token"), issued.refresh);
  QCOMPARE(refresh.value("client_secret"), provider.clientSecret);
}

// The service hands out a new refresh token with each refresh and revokes the old one: the new
// one is stored, and a later run (which reads the store) refreshes again.
void CloudContactsTest::aRotatedRefreshTokenIsStoredForTheNextRefresh() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  provider.rotateRefreshTokens = true;
  const FakeTokens issued = provider.issueTokens();
  provider.expireAccessTokens();
  const TokenStore store(getSettingsFolder() + "\\ContactsSync.ini", "GoogleContactsTokens");
  store.save({issued.access, issued.refresh, {}});
  for (int run = 1; run <= 2; ++run) {
    Component component(provider);
    component.contacts.loadTokens();
    const QString sent = component.contacts.tokens().refreshToken;
    QVERIFY2(component.contacts.refreshAccess(), qPrintable(QString::number(run)));
    const OAuthTokens stored = store.load();
    QVERIFY(stored.refreshToken != sent);
    QCOMPARE(stored.refreshToken, component.contacts.tokens().refreshToken);
    QCOMPARE(stored.accessToken, component.contacts.tokens().accessToken);
  }
}

void CloudContactsTest::serviceThatCannotBeReachedRaises() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  ContactsService unreachable = Google();
  unreachable.contactsUrl = QUrl(QString("http://127.0.0.1:%1/contacts").arg(freeLoopbackPort()));
  Component component(provider, unreachable);
  TokenStore(getSettingsFolder() + "\\ContactsSync.ini", "GoogleContactsTokens")
      .save({"access", "refresh", {}});
  component.contacts.loadTokens();
  QVERIFY_THROWS_EXCEPTION(CloudContactsError, component.contacts.getContacts());
}

void CloudContactsTest::signInWindowClosedDuringTheCodeExchangeEndsQuietly() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  provider.tokenDelayMs = 300;
  CloudContacts contacts(Google());
  contacts.setApp(provider.clientId, provider.clientSecret);
  contacts.setSignInWindow([&provider](CloudContacts&, const QUrl& address) {
    provider.browse(address);
    // Closed once the code is on its way to the token endpoint.
    QTRY_COMPARE(provider.requestsTo("/token").size(), 1);
  });
  QSignalSpy received(&contacts, &CloudContacts::receivedAccessToken);
  contacts.doAuth();
  QTest::qWait(2 * provider.tokenDelayMs);  // the late answer finds the sign-in gone
  QCOMPARE(received.count(), 0);
  QCOMPARE(contacts.tokens(), OAuthTokens());
}

void CloudContactsTest::answerOfAnotherSignInIsIgnored_data() {
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("state");  // empty: none sent
  QTest::newRow("error, forged state") << "access_denied"
                                       << "forged";
  QTest::newRow("error, no state") << "access_denied"
                                   << "";
  QTest::newRow("code, no state") << ""
                                  << "";
}

void CloudContactsTest::answerOfAnotherSignInIsIgnored() {
  QFETCH(QString, error);
  QFETCH(QString, state);
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  Component component(provider);
  QString ignoredPage;
  component.contacts.setSignInWindow([&](CloudContacts& contacts, const QUrl& address) {
    QEventLoop window;
    QObject::connect(&contacts, &CloudContacts::signInEnded, &window, &QEventLoop::quit);
    const auto forge = [&](QUrl& redirect) {
      QUrlQuery query(redirect);
      query.removeAllQueryItems("state");
      if (!error.isEmpty()) {
        query.removeAllQueryItems("code");
        query.addQueryItem("error", error);
      }
      if (!state.isEmpty()) query.addQueryItem("state", state);
      redirect.setQuery(query);
    };
    // The forged answer comes first; the genuine one after it still completes the sign-in.
    provider.browse(address, forge, [&] {
      ignoredPage = provider.servedPage;
      provider.browse(address);
    });
    window.exec();
  });
  QSignalSpy received(&component.contacts, &CloudContacts::receivedAccessToken);
  QSignalSpy denied(&component.contacts, &CloudContacts::accessDenied);
  component.contacts.doAuth();
  QVERIFY(ignoredPage.contains("does not belong to the sign-in under way"));
  QCOMPARE(denied.count(), 0);
  QCOMPARE(received.count(), 1);
  QTRY_VERIFY(provider.servedPage.contains("The sign-in to Google Contacts is complete."));
}

void CloudContactsTest::busyCallbackPortIsReportedAtOnce() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  QTcpServer other;
  QVERIFY(other.listen(QHostAddress::LocalHost, provider.callbackPort(0)));
  Component component(provider, contactsServices().at(0));
  QString message;
  try {
    component.contacts.doAuth();
  } catch (const CloudContactsError& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QString("The sign-in to Google Contacts cannot wait for its answer on "
                            "127.0.0.1: another program is using port %1. Close the program that "
                            "uses the port, or run Ringlark 5 Control Center with the rights it "
                            "needs, and try again.")
                        .arg(provider.callbackPort(0)));
  QVERIFY(provider.requests.isEmpty());
}

// The Microsoft redirect names localhost, which a browser may look up as [::1] first: the
// listener holds that address too, so the answer arriving there is the sign-in's, and a port
// another program holds there ends the sign-in before the browser is sent anywhere.
void CloudContactsTest::aRedirectNamingLocalhostIsTakenOnIPv6TooAndNobodyElseHoldsIt() {
  if (!QTcpServer().listen(QHostAddress::LocalHostIPv6, 0)) QSKIP("this computer has no [::1]");
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  const ContactsService outlook = contactsServices().at(1);
  Component component(provider, outlook);
  component.contacts.setApp(provider.clientId, provider.clientSecret, provider.outlookRedirect());
  component.contacts.setSignInWindow([&](CloudContacts& contacts, const QUrl& address) {
    QEventLoop window;
    QObject::connect(&contacts, &CloudContacts::signInEnded, &window, &QEventLoop::quit);
    provider.browse(address, [](QUrl& redirect) {
      QCOMPARE(redirect.host(), QString("localhost"));
      redirect.setHost("::1");
    });
    window.exec();
  });
  QSignalSpy received(&component.contacts, &CloudContacts::receivedAccessToken);
  component.contacts.doAuth();
  QCOMPARE(received.count(), 1);
  QTRY_VERIFY(provider.servedPage.contains("The sign-in to Microsoft Outlook is complete."));

  QTcpServer other;
  QVERIFY(other.listen(QHostAddress::LocalHostIPv6, provider.callbackPort(1)));
  const qsizetype requests = provider.requests.size();
  QString message;
  try {
    component.contacts.doAuth();
  } catch (const CloudContactsError& error) {
    message = QString::fromUtf8(error.what());
  }
  QVERIFY2(message.startsWith(QString("The sign-in to Microsoft Outlook cannot wait for its "
                                      "answer on [::1]: another program is using port %1.")
                                  .arg(provider.callbackPort(1))),
           qPrintable(message));
  QCOMPARE(provider.requests.size(), requests);
}

void CloudContactsTest::signInErrorIsFormDecoded() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  Component component(provider);
  component.contacts.setSignInWindow([&](CloudContacts& contacts, const QUrl& address) {
    QEventLoop window;
    QObject::connect(&contacts, &CloudContacts::signInEnded, &window, &QEventLoop::quit);
    provider.browse(address, [](QUrl& redirect) {
      const QString state = QUrlQuery(redirect).queryItemValue("state", QUrl::FullyEncoded);
      redirect.setQuery("error=server_error&error_description=Try+again%2C+later&state=" + state);
    });
    window.exec();
  });
  QString message;
  try {
    component.contacts.doAuth();
  } catch (const CloudContactsError& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message,
           QString("The sign-in to Google Contacts failed. server_error: Try again, later"));
}

void CloudContactsTest::addressThatIsNotHttpsIsRefusedBeforeAnyRequest_data() {
  QTest::addColumn<bool>("tokenAddress");  // otherwise the sign-in page's
  QTest::addColumn<bool>("refresh");
  QTest::newRow("sign-in page, sign-in") << false << false;
  QTest::newRow("token endpoint, sign-in") << true << false;
  QTest::newRow("token endpoint, refresh") << true << true;
}

void CloudContactsTest::addressThatIsNotHttpsIsRefusedBeforeAnyRequest() {
  QFETCH(bool, tokenAddress);
  QFETCH(bool, refresh);
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  ContactsService service = Google();
  (tokenAddress ? service.tokenUrl : service.authorizationUrl) =
      QUrl("http://contacts.example.test/oauth");
  Component component(provider, service);
  TokenStore(getSettingsFolder() + "\\ContactsSync.ini", "GoogleContactsTokens")
      .save({"access", "refresh", {}});
  component.contacts.loadTokens();
  QString message;
  try {
    refresh ? void(component.contacts.refreshAccess()) : component.contacts.doAuth();
  } catch (const CloudContactsError& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QString("The address http://contacts.example.test/oauth of Google Contacts is "
                            "not an HTTPS address, so the sign-in is not sent there."));
  QVERIFY(provider.requests.isEmpty());
}

QTEST_MAIN(CloudContactsTest)
#include "test_cloud_contacts.moc"
