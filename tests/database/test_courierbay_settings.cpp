// The Courierbay settings record against the server: defaults, the round trip, NULL columns,
// several rows, and what the save sends.
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

#include "support/DatabaseTestMain.h"
#include "support/ModalAnswerer.h"
#include "support/TestDatabase.h"

namespace {

// Every field away from its default; texts that would end a quoted SQL string.
CourierbaySettings changed() {
  CourierbaySettings s;
  s.active = s.processEmails = s.processSMS = s.processPushover = true;
  s.processCheckTime = 15;
  s.tempDirectory = QStringLiteral("C:\\Temp\\Courierbay");
  s.detailedLog = s.logSMSRequests = s.autoRefreshLog = s.autoRefreshMessageQueue = true;
  s.maximumLogCount = 90;
  s.emailSubjectFormat = 2;
  s.emailSubject = QStringLiteral("O'Brien's \\ \"line\"'); DROP TABLE courierbay.settings; --");
  s.emailSubjectField = 1;
  s.emailPhoneMessageTemplate = QStringLiteral("D:\\T\\EP.template");
  s.emailTextMessageTemplate = QStringLiteral("D:\\T\\ET.template");
  s.smsPhoneMessageTemplate = QStringLiteral("D:\\T\\SP.template");
  s.smsTextMessageTemplate = QStringLiteral("D:\\T\\ST.template");
  s.pushoverPhoneMessageTemplate = QStringLiteral("D:\\T\\PP.template");
  s.pushoverTextMessageTemplate = QStringLiteral("D:\\T\\PT.template");
  return s;
}

}  // namespace

class CourierbaySettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void noStoredRowGivesTheDefaults();
  void savedSettingsLoadBackUnchanged();
  void saveSendsTwentyFourParametersWithTheSendersAsNull();
  void storedRowsLoadFirstRowOnlyWithNullsAsFalseZeroOrEmpty();

 private:
  // False when the connect failed.
  std::optional<LoadedCourierbaySettings> load();

  std::optional<DatabaseTest> fixture;
  std::optional<ModalAnswerer> answerer;
};

void CourierbaySettingsTest::init() {
  fixture.emplace();
  answerer.emplace();
}

void CourierbaySettingsTest::cleanup() {
  answerer.reset();
  fixture.reset();
}

std::optional<LoadedCourierbaySettings> CourierbaySettingsTest::load() {
  try {
    fixture->database.connectToDatabase();
  } catch (const std::exception& error) {
    qWarning("connect: %s", error.what());
    return std::nullopt;
  }
  LoadedCourierbaySettings loaded = fixture->database.loadCourierbaySettings();
  fixture->database.disconnectFromDatabase();
  return loaded;
}

void CourierbaySettingsTest::noStoredRowGivesTheDefaults() {
  const std::optional<LoadedCourierbaySettings> loaded = load();
  QVERIFY(loaded);
  QVERIFY(loaded->defaults);
  const QString folder = "C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\Templates\\";
  CourierbaySettings expected;
  expected.processCheckTime = 5;
  expected.limitLogs = true;
  expected.maximumLogCount = 30;
  expected.emailSubjectFormat = 1;
  expected.emailSubject = "Message from Ringlark";
  expected.doServiceCheck = true;
  expected.emailPhoneMessageTemplate = folder + "EmailPhoneMessageTemplate.template";
  expected.emailTextMessageTemplate = folder + "EmailTextMessageTemplate.template";
  expected.smsPhoneMessageTemplate = folder + "SMSPhoneMessageTemplate.template";
  expected.smsTextMessageTemplate = folder + "SMSTextMessageTemplate.template";
  expected.pushoverPhoneMessageTemplate = folder + "PushoverPhoneMessageTemplate.template";
  expected.pushoverTextMessageTemplate = folder + "PushoverTextMessageTemplate.template";
  QCOMPARE(loaded->settings, expected);
  QVERIFY(!std::filesystem::exists(
      fixture->machine.host().nativePath(L"C:\\Users\\Public\\Documents\\Norvalex Software")));
}

void CourierbaySettingsTest::savedSettingsLoadBackUnchanged() {
  QVERIFY_THROWS_NO_EXCEPTION(fixture->database.connectToDatabase());
  fixture->database.saveCourierbaySettings(changed());
  fixture->database.disconnectFromDatabase();
  const std::optional<LoadedCourierbaySettings> loaded = load();
  QVERIFY(loaded);
  QCOMPARE(loaded->settings, changed());
  QVERIFY(!loaded->defaults);
  QCOMPARE(fixture->db.value("SELECT count(*) FROM courierbay.settings").toInt(), 1);
}

// The save's text as the server ran it: 24 values, the two sender values NULL.
void CourierbaySettingsTest::saveSendsTwentyFourParametersWithTheSendersAsNull() {
  fixture->db.exec(
      "UPDATE configuration.statementlogging SET enabled = true, minimumexecution = 0");
  QVERIFY_THROWS_NO_EXCEPTION(fixture->database.connectToDatabase());
  CourierbaySettings s = changed();
  s.emailSubject = QStringLiteral("Subject");
  fixture->database.saveCourierbaySettings(s);

  const QString statement =
      fixture->db
          .value("SELECT statement FROM configuration.statementlog ORDER BY entryid DESC LIMIT 1")
          .toString();
  const QString arguments = statement.section(u'(', 1).chopped(1);
  QStringList values;
  static const QRegularExpression value(QStringLiteral("'(?:[^']|'')*'|[^,\\s]+"));
  for (const auto& match : value.globalMatch(arguments)) values << match.captured();
  QVERIFY2(values.size() == 24, qPrintable(statement));
  QCOMPARE(values.mid(15, 2), QStringList({"NULL", "NULL"}));
  QCOMPARE(values.count("NULL"), 2);
  QCOMPARE(values[13], QString("'Subject'"));
}

void CourierbaySettingsTest::storedRowsLoadFirstRowOnlyWithNullsAsFalseZeroOrEmpty() {
  fixture->db.exec("INSERT INTO courierbay.settings (settingsid) VALUES (1)");
  fixture->db.exec(
      "INSERT INTO courierbay.settings (settingsid, active, processchecktime, emailsubject) "
      "VALUES (2, true, 9, 'second')");
  const std::optional<LoadedCourierbaySettings> loaded = load();
  QVERIFY(loaded);
  QCOMPARE(loaded->settings, CourierbaySettings{});
  QVERIFY(!loaded->defaults);
}

RL_DATABASE_TEST_MAIN(CourierbaySettingsTest)
#include "test_courierbay_settings.moc"
