// The cloud contacts component on its own, against the fake provider on 127.0.0.1: the failures
// Qt's flow does not report, refreshes, and services that cannot be reached.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QtTest>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/CloudContactsError.h"
#include "common/CommonMethods.h"
#include "support/FakeContactsProvider.h"
#include "support/TestMachine.h"

namespace {

TContactsService Google() {
  return ContactsServices().at(0);
}

// A component of the service with the provider's client and tokens kept in the settings file;
// its sign-in window lets the browser visit and waits until the sign-in has ended.
struct Component {
  TCloudContacts contacts;
  explicit Component(FakeContactsProvider& provider, const TContactsService& service = Google())
      : contacts(service) {
    contacts.SetApp(provider.clientId, provider.clientSecret);
    contacts.SetPersistTokens(GetSettingsFolder() + "\\ContactsSync.ini", service.TokenSection);
    contacts.SetSignInWindow([&provider](TCloudContacts& component, const QUrl& address) {
      QEventLoop window;
      QObject::connect(&component, &TCloudContacts::SignInEnded, &window, &QEventLoop::quit);
      provider.browse(address);
      window.exec();
    });
  }
};

}  // namespace

class CloudContacts : public QObject {
  Q_OBJECT
 private slots:
  void tokenEndpointRefusingTheCodeFailsTheSignInAtOnce();
  void refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken_data();
  void refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken();
  void serviceThatCannotBeReachedRaises();
  void signInWindowClosedDuringTheCodeExchangeEndsQuietly();
};

void CloudContacts::tokenEndpointRefusingTheCodeFailsTheSignInAtOnce() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  provider.refuseCodes = true;
  Component component(provider);
  QSignalSpy received(&component.contacts, &TCloudContacts::ReceivedAccessToken);
  QElapsedTimer clock;
  clock.start();
  QString message;
  try {
    component.contacts.DoAuth();
  } catch (const ECloudContactsError& error) {
    message = QString::fromUtf8(error.what());
  }
  QCOMPARE(message, QString("The sign-in to Google Contacts failed. HTTP 400: invalid_grant: "
                            "Malformed auth code."));
  QVERIFY(clock.elapsed() < 5000);  // not left to the transfer timeout
  QCOMPARE(received.count(), 0);
  QCOMPARE(component.contacts.Tokens(), TOAuthTokens());
}

void CloudContacts::refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken_data() {
  QTest::addColumn<bool>("known");
  QTest::newRow("known") << true;
  QTest::newRow("revoked") << false;
}

void CloudContacts::refreshRenewsTheAccessTokenOnlyForAKnownRefreshToken() {
  QFETCH(bool, known);
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  const FakeTokens issued = known ? provider.issueTokens() : FakeTokens{"old", "1//revoked"};
  provider.expireAccessTokens();
  Component component(provider);
  TTokenStore(GetSettingsFolder() + "\\ContactsSync.ini", "GoogleContactsTokens")
      .Save({issued.access, issued.refresh, {}});
  component.contacts.LoadTokens();
  QVERIFY(!component.contacts.TestTokens());
  QCOMPARE(component.contacts.RefreshAccess(), known);
  QCOMPARE(component.contacts.TestTokens(), known);
  QCOMPARE(component.contacts.Tokens().RefreshToken, issued.refresh);
  const FakeRequest refresh = provider.requestsTo("/token").value(0);
  QCOMPARE(refresh.value("grant_type"), QString("refresh_token"));
  QCOMPARE(refresh.value("refresh_token"), issued.refresh);
  QCOMPARE(refresh.value("client_secret"), provider.clientSecret);
}

void CloudContacts::serviceThatCannotBeReachedRaises() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  TContactsService unreachable = Google();
  unreachable.ContactsUrl = QUrl(QString("http://127.0.0.1:%1/contacts").arg(FreeLoopbackPort()));
  Component component(provider, unreachable);
  TTokenStore(GetSettingsFolder() + "\\ContactsSync.ini", "GoogleContactsTokens")
      .Save({"access", "refresh", {}});
  component.contacts.LoadTokens();
  QVERIFY_THROWS_EXCEPTION(ECloudContactsError, component.contacts.GetContacts());
}

void CloudContacts::signInWindowClosedDuringTheCodeExchangeEndsQuietly() {
  TestMachine machine;
  FakeContactsProvider provider;
  provider.install();
  provider.tokenDelayMs = 300;
  TCloudContacts contacts(Google());
  contacts.SetApp(provider.clientId, provider.clientSecret);
  contacts.SetSignInWindow([&provider](TCloudContacts&, const QUrl& address) {
    provider.browse(address);
    // Closed once the code is on its way to the token endpoint.
    QTRY_COMPARE(provider.requestsTo("/token").size(), 1);
  });
  QSignalSpy received(&contacts, &TCloudContacts::ReceivedAccessToken);
  contacts.DoAuth();
  QTest::qWait(2 * provider.tokenDelayMs);  // the late answer finds the sign-in gone
  QCOMPARE(received.count(), 0);
  QCOMPARE(contacts.Tokens(), TOAuthTokens());
}

QTEST_MAIN(CloudContacts)
#include "test_cloud_contacts.moc"
