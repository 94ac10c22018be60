// CourierbaySettings and the data module's two operations on it.
#include "database/CourierbaySettings.h"

#include "database/ProductDatabase.h"
#include "database/ServerQuery.h"
#include "system/SystemRoutines.h"

namespace {

using S = CourierbaySettings;

// Each field and its column (the parameter is P and the same name), by kind.
const std::pair<const char*, bool S::*> kBooleans[] = {
    {"Active", &S::active},
    {"ProcessEmails", &S::processEmails},
    {"ProcessSMS", &S::processSMS},
    {"ProcessPushover", &S::processPushover},
    {"DetailedLog", &S::detailedLog},
    {"LimitLogs", &S::limitLogs},
    {"LogSMSRequests", &S::logSMSRequests},
    {"AutoRefreshLog", &S::autoRefreshLog},
    {"AutoRefreshMessageQueue", &S::autoRefreshMessageQueue},
    {"DoServiceCheck", &S::doServiceCheck},
};
const std::pair<const char*, qint32 S::*> kIntegers[] = {
    {"ProcessCheckTime", &S::processCheckTime},
    {"MaximumLogCount", &S::maximumLogCount},
    {"EmailSubjectFormat", &S::emailSubjectFormat},
    {"EmailSubjectField", &S::emailSubjectField},
};
const std::pair<const char*, QString S::*> kTexts[] = {
    {"TempDirectory", &S::tempDirectory},
    {"EmailSubject", &S::emailSubject},
    {"EmailPhoneMessageTemplate", &S::emailPhoneMessageTemplate},
    {"EmailTextMessageTemplate", &S::emailTextMessageTemplate},
    {"SMSPhoneMessageTemplate", &S::smsPhoneMessageTemplate},
    {"SMSTextMessageTemplate", &S::smsTextMessageTemplate},
    {"PushoverPhoneMessageTemplate", &S::pushoverPhoneMessageTemplate},
    {"PushoverTextMessageTemplate", &S::pushoverTextMessageTemplate},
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
  settings.processCheckTime = 5;
  settings.limitLogs = true;
  settings.maximumLogCount = 30;
  settings.emailSubjectFormat = 1;
  settings.emailSubject = QStringLiteral("Message from Ringlark");
  settings.doServiceCheck = true;
  const QString folder = templatesFolder();
  for (const auto& [name, field] : kTexts) {
    if (QString(name).endsWith(u"Template"))
      settings.*field = folder + name + QStringLiteral(".template");
  }
  return settings;
}

LoadedCourierbaySettings ProductDatabase::loadCourierbaySettings() {
  ServerQuery query(m_session, ServerInterface::loadCourierbaySettings());
  query.open();
  if (!query.next()) return {defaultCourierbaySettings(), true};
  LoadedCourierbaySettings loaded;
  readRow(query, loaded.settings);
  return loaded;
}

void ProductDatabase::saveCourierbaySettings(const CourierbaySettings& settings) {
  ServerQuery query(m_session, ServerInterface::saveCourierbaySettings());
  for (const auto& [name, field] : kBooleans) query.setParam(u'P' + QString(name), settings.*field);
  for (const auto& [name, field] : kIntegers) query.setParam(u'P' + QString(name), settings.*field);
  for (const auto& [name, field] : kTexts) query.setParam(u'P' + QString(name), settings.*field);
  query.execProc();
}
