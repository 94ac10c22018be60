#pragma once
// The Courierbay service's settings, which live in the product database on the server.
#include <QString>
#include <QtGlobal>

struct CourierbaySettings {
  bool active = false;
  bool processEmails = false;
  bool processSMS = false;
  bool processPushover = false;
  qint32 processCheckTime = 0;  // minutes
  QString tempDirectory;
  bool detailedLog = false;
  bool limitLogs = false;
  qint32 maximumLogCount = 0;
  bool logSMSRequests = false;
  bool autoRefreshLog = false;
  bool autoRefreshMessageQueue = false;
  qint32 emailSubjectFormat = 0;  // 0 the message's subject, 1 emailSubject, 2 emailSubjectField
  QString emailSubject;
  qint32 emailSubjectField = 0;  // 0 caller, 1 company, 2 subject
  QString emailPhoneMessageTemplate;
  QString emailTextMessageTemplate;
  QString smsPhoneMessageTemplate;
  QString smsTextMessageTemplate;
  QString pushoverPhoneMessageTemplate;
  QString pushoverTextMessageTemplate;
  bool doServiceCheck = false;

  bool operator==(const CourierbaySettings&) const = default;
};

// What loadCourierbaySettings found: the stored settings, or the defaults while the server holds
// none.
struct LoadedCourierbaySettings {
  CourierbaySettings settings;
  bool defaults = false;
};

// The settings loadCourierbaySettings supplies while the server holds none: each template in the
// templates folder of the settings folder. Nothing is created on disk.
CourierbaySettings defaultCourierbaySettings();
