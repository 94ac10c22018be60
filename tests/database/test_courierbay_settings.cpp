// The Courierbay settings record against the server: defaults, the round trip, NULL columns,
// several rows, and what the save sends.
#include <QPushButton>
#include <QRegularExpression>

#include "support/ModalAnswerer.h"
#include "support/TestDatabase.h"

namespace {

class CourierbaySettingsTest : public DatabaseTest {
 protected:
  CourierbaySettings load(bool& defaults) {
    EXPECT_NO_THROW(dmMain->connectToDatabase());
    CourierbaySettings settings;
    dmMain->loadCourierbaySettings(settings, defaults);
    dmMain->disconnectFromDatabase();
    return settings;
  }

  ModalAnswerer answerer;
};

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

TEST_F(CourierbaySettingsTest, NoStoredRowGivesTheDefaults) {
  bool defaults = false;
  const CourierbaySettings s = load(defaults);
  EXPECT_TRUE(defaults);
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
  EXPECT_EQ(s, expected);
  EXPECT_FALSE(std::filesystem::exists(
      machine.host().nativePath(L"C:\\Users\\Public\\Documents\\Norvalex Software")));
}

TEST_F(CourierbaySettingsTest, SavedSettingsLoadBackUnchanged) {
  ASSERT_NO_THROW(dmMain->connectToDatabase());
  dmMain->saveCourierbaySettings(changed());
  dmMain->disconnectFromDatabase();
  bool defaults = true;
  EXPECT_EQ(load(defaults), changed());
  EXPECT_FALSE(defaults);
  EXPECT_EQ(db.value("SELECT count(*) FROM courierbay.settings").toInt(), 1);
}

// The save's text as the server ran it: 24 values, the two sender values NULL.
TEST_F(CourierbaySettingsTest, SaveSendsTwentyFourParametersWithTheSendersAsNull) {
  db.exec("UPDATE configuration.statementlogging SET enabled = true, minimumexecution = 0");
  ASSERT_NO_THROW(dmMain->connectToDatabase());
  CourierbaySettings s = changed();
  s.EmailSubject = QStringLiteral("Subject");
  dmMain->saveCourierbaySettings(s);

  const QString statement =
      db.value("SELECT statement FROM configuration.statementlog ORDER BY entryid DESC LIMIT 1")
          .toString();
  const QString arguments = statement.section(u'(', 1).chopped(1);
  QStringList values;
  static const QRegularExpression value(QStringLiteral("'(?:[^']|'')*'|[^,\\s]+"));
  for (const auto& match : value.globalMatch(arguments)) values << match.captured();
  ASSERT_EQ(values.size(), 24) << statement.toStdString();
  EXPECT_EQ(values.mid(15, 2), QStringList({"NULL", "NULL"}));
  EXPECT_EQ(values.count("NULL"), 2);
  EXPECT_EQ(values[13], "'Subject'");
}

TEST_F(CourierbaySettingsTest, StoredRowsLoadFirstRowOnlyWithNullsAsFalseZeroOrEmpty) {
  db.exec("INSERT INTO courierbay.settings (settingsid) VALUES (1)");
  db.exec(
      "INSERT INTO courierbay.settings (settingsid, active, processchecktime, emailsubject) "
      "VALUES (2, true, 9, 'second')");
  bool defaults = true;
  EXPECT_EQ(load(defaults), CourierbaySettings{});
  EXPECT_FALSE(defaults);
}

}  // namespace
