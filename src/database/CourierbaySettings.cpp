// CourierbaySettings and the data module's two operations on it.
#include "database/CourierbaySettings.h"

#include "database/ProductDatabase.h"
#include "database/ServerQuery.h"
#include "system/SystemRoutines.h"

namespace {

using S = CourierbaySettings;

// Each field and its column (the parameter is P and the same name), by kind.
const std::pair<const char*, bool S::*> kBooleans[] = {
    {"Active", &S::Active},
    {"ProcessEmails", &S::ProcessEmails},
    {"ProcessSMS", &S::ProcessSMS},
    {"ProcessPushover", &S::ProcessPushover},
    {"DetailedLog", &S::DetailedLog},
    {"LimitLogs", &S::LimitLogs},
    {"LogSMSRequests", &S::LogSMSRequests},
    {"AutoRefreshLog", &S::AutoRefreshLog},
    {"AutoRefreshMessageQueue", &S::AutoRefreshMessageQueue},
    {"DoServiceCheck", &S::DoServiceCheck},
};
const std::pair<const char*, qint32 S::*> kIntegers[] = {
    {"ProcessCheckTime", &S::ProcessCheckTime},
    {"MaximumLogCount", &S::MaximumLogCount},
    {"EmailSubjectFormat", &S::EmailSubjectFormat},
    {"EmailSubjectField", &S::EmailSubjectField},
};
const std::pair<const char*, QString S::*> kTexts[] = {
    {"TempDirectory", &S::TempDirectory},
    {"EmailSubject", &S::EmailSubject},
    {"EmailPhoneMessageTemplate", &S::EmailPhoneMessageTemplate},
    {"EmailTextMessageTemplate", &S::EmailTextMessageTemplate},
    {"SMSPhoneMessageTemplate", &S::SMSPhoneMessageTemplate},
    {"SMSTextMessageTemplate", &S::SMSTextMessageTemplate},
    {"PushoverPhoneMessageTemplate", &S::PushoverPhoneMessageTemplate},
    {"PushoverTextMessageTemplate", &S::PushoverTextMessageTemplate},
};

QString templatesFolder() {
  return includeTrailingPathDelimiter(getCommonDocumentsFolder()) +
         QStringLiteral("Norvalex Software\\Ringlark 5\\Templates\\");
}

void readRow(const ServerQuery& query, CourierbaySettings& settings) {
  for (const auto& [column, field] : kBooleans) settings.*field = query.asBoolean(column);
  for (const auto& [column, field] : kIntegers) settings.*field = query.asInteger(column);
  for (const auto& [column, field] : kTexts) settings.*field = query.asString(column);
}

}  // namespace

CourierbaySettings defaultCourierbaySettings() {
  CourierbaySettings settings;
  settings.ProcessCheckTime = 5;
  settings.LimitLogs = true;
  settings.MaximumLogCount = 30;
  settings.EmailSubjectFormat = 1;
  settings.EmailSubject = QStringLiteral("Message from Ringlark");
  settings.DoServiceCheck = true;
  const QString folder = templatesFolder();
  for (const auto& [name, field] : kTexts) {
    if (QString(name).endsWith(u"Template"))
      settings.*field = folder + name + QStringLiteral(".template");
  }
  return settings;
}

void ProductDatabase::loadCourierbaySettings(CourierbaySettings& ASettings, bool& DefaultSettings) {
  ServerQuery query(DBSession, ServerInterface::spLoadCourierbaySettings());
  query.open();
  DefaultSettings = !query.next();
  if (DefaultSettings)
    ASettings = defaultCourierbaySettings();
  else
    readRow(query, ASettings);
}

void ProductDatabase::saveCourierbaySettings(CourierbaySettings ASettings) {
  ServerQuery query(DBSession, ServerInterface::spSaveCourierbaySettings());
  for (const auto& [name, field] : kBooleans)
    query.setParam(u'P' + QString(name), ASettings.*field);
  for (const auto& [name, field] : kIntegers)
    query.setParam(u'P' + QString(name), ASettings.*field);
  for (const auto& [name, field] : kTexts) query.setParam(u'P' + QString(name), ASettings.*field);
  query.execProc();
}
