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
  s.Active = s.ProcessEmails = s.ProcessSMS = s.ProcessPushover = true;
  s.ProcessCheckTime = 15;
  s.TempDirectory = QStringLiteral("C:\\Temp\\Courierbay");
  s.DetailedLog = s.LogSMSRequests = s.AutoRefreshLog = s.AutoRefreshMessageQueue = true;
  s.MaximumLogCount = 90;
  s.EmailSubjectFormat = 2;
  s.EmailSubject = QStringLiteral("O'Brien's \\ \"line\"'); DROP TABLE courierbay.settings; --");
  s.EmailSubjectField = 1;
  s.EmailPhoneMessageTemplate = QStringLiteral("D:\\T\\EP.template");
  s.EmailTextMessageTemplate = QStringLiteral("D:\\T\\ET.template");
  s.SMSPhoneMessageTemplate = QStringLiteral("D:\\T\\SP.template");
  s.SMSTextMessageTemplate = QStringLiteral("D:\\T\\ST.template");
  s.PushoverPhoneMessageTemplate = QStringLiteral("D:\\T\\PP.template");
  s.PushoverTextMessageTemplate = QStringLiteral("D:\\T\\PT.template");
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
  bool load(CourierbaySettings& settings, bool& defaults);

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

bool CourierbaySettingsTest::load(CourierbaySettings& settings, bool& defaults) {
  try {
    dmMain->connectToDatabase();
  } catch (const std::exception& error) {
    qWarning("connect: %s", error.what());
    return false;
  }
  dmMain->loadCourierbaySettings(settings, defaults);
  dmMain->disconnectFromDatabase();
  return true;
}

void CourierbaySettingsTest::noStoredRowGivesTheDefaults() {
  bool defaults = false;
  CourierbaySettings s;
  QVERIFY(load(s, defaults));
  QVERIFY(defaults);
  const QString folder = "C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\Templates\\";
  CourierbaySettings expected;
  expected.ProcessCheckTime = 5;
  expected.LimitLogs = true;
  expected.MaximumLogCount = 30;
  expected.EmailSubjectFormat = 1;
  expected.EmailSubject = "Message from Ringlark";
  expected.DoServiceCheck = true;
  expected.EmailPhoneMessageTemplate = folder + "EmailPhoneMessageTemplate.template";
  expected.EmailTextMessageTemplate = folder + "EmailTextMessageTemplate.template";
  expected.SMSPhoneMessageTemplate = folder + "SMSPhoneMessageTemplate.template";
  expected.SMSTextMessageTemplate = folder + "SMSTextMessageTemplate.template";
  expected.PushoverPhoneMessageTemplate = folder + "PushoverPhoneMessageTemplate.template";
  expected.PushoverTextMessageTemplate = folder + "PushoverTextMessageTemplate.template";
  QCOMPARE(s, expected);
  QVERIFY(!std::filesystem::exists(
      fixture->machine.host().nativePath(L"C:\\Users\\Public\\Documents\\Norvalex Software")));
}

void CourierbaySettingsTest::savedSettingsLoadBackUnchanged() {
  QVERIFY_THROWS_NO_EXCEPTION(dmMain->connectToDatabase());
  dmMain->saveCourierbaySettings(changed());
  dmMain->disconnectFromDatabase();
  bool defaults = true;
  CourierbaySettings loaded;
  QVERIFY(load(loaded, defaults));
  QCOMPARE(loaded, changed());
  QVERIFY(!defaults);
  QCOMPARE(fixture->db.value("SELECT count(*) FROM courierbay.settings").toInt(), 1);
}

// The save's text as the server ran it: 24 values, the two sender values NULL.
void CourierbaySettingsTest::saveSendsTwentyFourParametersWithTheSendersAsNull() {
  fixture->db.exec(
      "UPDATE configuration.statementlogging SET enabled = true, minimumexecution = 0");
  QVERIFY_THROWS_NO_EXCEPTION(dmMain->connectToDatabase());
  CourierbaySettings s = changed();
  s.EmailSubject = QStringLiteral("Subject");
  dmMain->saveCourierbaySettings(s);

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
  bool defaults = true;
  CourierbaySettings loaded;
  QVERIFY(load(loaded, defaults));
  QCOMPARE(loaded, CourierbaySettings{});
  QVERIFY(!defaults);
}

RL_DATABASE_TEST_MAIN(CourierbaySettingsTest)
#include "test_courierbay_settings.moc"
