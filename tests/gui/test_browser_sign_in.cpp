// Sign-in through a real browser: headless Chromium stands as the desktop's web browser, the fake
// provider is the service on 127.0.0.1, and the Contacts Sync dialog is used as an administrator
// uses it. Chromium is asked through its debugging port which page it shows in the end.
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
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

const QString kNoService = QStringLiteral("No contacts service has been authorized.");
const FakeTokens kStale{QStringLiteral("stale-access"), QStringLiteral("stale-refresh")};

QStringList chromiumFlags(const QString& profile) {
  return {"--headless",
          "--no-sandbox",
          "--disable-gpu",
          "--disable-quic",
          "--no-first-run",
          "--disable-background-networking",
          "--disable-component-update",
          "--disable-sync",
          "--user-data-dir=" + profile};
}

QString chromiumProgram() {
  return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

// Why Chromium cannot serve as the browser here; empty when it can.
QString chromiumUnusable() {
  if (chromiumProgram().isEmpty())
    return QStringLiteral("Chromium is not installed (Debian package chromium).");
  QTemporaryDir profile;
  QProcess probe;
  probe.start(chromiumProgram(), chromiumFlags(profile.path()) << "--dump-dom"
                                                               << "about:blank");
  const bool ended = probe.waitForFinished(60000);
  if (ended && probe.exitCode() == 0 && probe.readAllStandardOutput().contains("<html")) return {};
  probe.kill();
  probe.waitForFinished();
  const QList<QByteArray> said = probe.readAllStandardError().trimmed().split('\n');
  return QStringLiteral("Chromium cannot run here (%1): %2")
      .arg(ended ? QStringLiteral("exit code %1").arg(probe.exitCode())
                 : QStringLiteral("no page within 60 s"),
           QString::fromLocal8Bit(said.value(said.size() - 1)));
}

// Headless Chromium as the desktop's handler of web addresses while it lives.
class HeadlessChromium : public QObject {
  Q_OBJECT
 public:
  HeadlessChromium() {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~HeadlessChromium() override {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) m_process.kill();
    m_process.waitForFinished();
  }
  int opened = 0;

  // The title of the page the browser shows; empty while it shows none.
  QString pageTitle() {
    QFile portFile(m_profile.filePath("DevToolsActivePort"));
    if (!portFile.open(QIODevice::ReadOnly)) return {};
    const QByteArray port = portFile.readLine().trimmed();
    QNetworkRequest request(QUrl("http://127.0.0.1:" + QString::fromLatin1(port) + "/json/list"));
    request.setTransferTimeout(2000);
    QNetworkReply* reply = m_network.get(request);
    QEventLoop wait;
    connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    wait.exec();
    reply->deleteLater();
    for (const QJsonValue target : QJsonDocument::fromJson(reply->readAll()).array())
      if (target["type"] == "page") return target["title"].toString();
    return {};
  }

 public slots:
  void open(const QUrl& address) {
    ++opened;
    m_process.start(chromiumProgram(), chromiumFlags(m_profile.path())
                                           << "--remote-debugging-port=0"
                                           << address.toString(QUrl::FullyEncoded));
  }

 private:
  QTemporaryDir m_profile;
  QProcess m_process;
  QNetworkAccessManager m_network;
};

TokenStore googleTokens() {
  return TokenStore(getSettingsFolder() + QStringLiteral("\\ContactsSync.ini"),
                    QStringLiteral("GoogleContactsTokens"));
}

}  // namespace

class BrowserSignIn : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void signInInTheBrowser_data();
  void signInInTheBrowser();
};

void BrowserSignIn::initTestCase() {
  const QString unusable = chromiumUnusable();
  if (!unusable.isEmpty()) QSKIP(qPrintable(unusable));
}

void BrowserSignIn::signInInTheBrowser_data() {
  QTest::addColumn<QString>("provider");  // how the provider's sign-in goes
  QTest::addColumn<QString>("page");      // the page the browser shows in the end
  QTest::addColumn<bool>("cancel");       // Cancel is clicked once the browser shows it
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("tokens");  // new, empty or kept
  QTest::newRow("granted") << "grants"
                           << "Sign-in complete" << false << "Google Contacts has been authorized."
                           << "new";
  QTest::newRow("refused") << "refuses"
                           << "Sign-in failed" << false << kNoService << "empty";
  QTest::newRow("wrong state") << "forges the state"
                               << "Answer ignored" << true << kNoService << "kept";
  QTest::newRow("cancelled") << "waits"
                             << "Sign in" << true << kNoService << "kept";
  QTest::newRow("busy port") << "grants"
                             << "" << false << kNoService << "kept";
}

void BrowserSignIn::signInInTheBrowser() {
  QFETCH(QString, provider);
  QFETCH(QString, page);
  QFETCH(bool, cancel);
  QFETCH(QString, status);
  QFETCH(QString, tokens);
  TestMachine machine;
  FakeContactsProvider service;
  service.install();
  service.refuseSignIn = provider == "refuses";
  service.forgeState = provider == "forges the state";
  service.holdSignIn = provider == "waits";
  IniSettings("ContactsSync.ini").writeString("ContactsService", "SelectedService", "0");
  googleTokens().save({kStale.access, kStale.refresh, {}});
  QTcpServer otherProgram;
  if (page.isEmpty())
    QVERIFY(otherProgram.listen(QHostAddress::LocalHost, service.callbackPort(0)));

  HeadlessChromium browser;
  ModalAnswerer answerer;
  QElapsedTimer waited;
  waited.start();
  answerer.onDialog = [&](QWidget* window) {
    // Gives up after a while, so that a browser that never comes back fails the test.
    const bool giveUp = waited.elapsed() > 25000;
    if (!qobject_cast<AuthorizeDialog*>(window) ||
        !(giveUp || (cancel && browser.pageTitle() == page)))
      return;
    QTest::mouseClick(child<QPushButton>(*window, "btnCancel"), Qt::LeftButton);
  };
  ContactsSyncSettingsDialog dialog;
  dialog.show();
  QTest::mouseClick(child<QPushButton>(dialog, "btnAuthorise"), Qt::LeftButton);
  // A failure is reported in the error window.
  const QString error = answerer.texts().join(u'\n');

  QVERIFY2(waited.elapsed() < 25000, "the sign-in did not end by itself");
  QCOMPARE(child<GlyphLabel>(dialog, "lblAuthorised")->caption(), status);
  if (page.isEmpty()) {
    QVERIFY(
        error.contains(QString("another program is using port %1").arg(service.callbackPort(0))));
    QCOMPARE(browser.opened, 0);
  } else {
    QCOMPARE(browser.opened, 1);
    QTRY_COMPARE_WITH_TIMEOUT(browser.pageTitle(), page, 10000);
  }
  const OAuthTokens stored = googleTokens().load();
  if (tokens == "new") {
    QCOMPARE(stored.accessToken, QString("ya29.access-1"));
    const std::string raw =
        machine.readFile((getSettingsFolder() + "\\ContactsSync.ini").toStdWString());
    QVERIFY(raw.find("ya29") == std::string::npos && raw.find("refresh+") == std::string::npos);
    QCOMPARE(child<QLineEdit>(dialog, "edtEmail")->text(), service.email);
  } else {
    const OAuthTokens expected =
        tokens == "kept" ? OAuthTokens{kStale.access, kStale.refresh, {}} : OAuthTokens();
    QCOMPARE(stored, expected);
  }
  otherProgram.close();
  QTcpServer port;  // the listener has stopped
  QVERIFY(port.listen(QHostAddress::LocalHost, service.callbackPort(0)));
}

QTEST_MAIN(BrowserSignIn)
#include "test_browser_sign_in.moc"
