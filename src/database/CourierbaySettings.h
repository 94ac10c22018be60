#pragma once
// The Courierbay service's settings, which live in the product database on the server.
#include <QString>
#include <QtGlobal>

struct CourierbaySettings {
  bool Active = false;
  bool ProcessEmails = false;
  bool ProcessSMS = false;
  bool ProcessPushover = false;
  qint32 ProcessCheckTime = 0;  // minutes
  QString TempDirectory;
  bool DetailedLog = false;
  bool LimitLogs = false;
  qint32 MaximumLogCount = 0;
  bool LogSMSRequests = false;
  bool AutoRefreshLog = false;
  bool AutoRefreshMessageQueue = false;
  qint32 EmailSubjectFormat = 0;  // 0 the message's subject, 1 EmailSubject, 2 EmailSubjectField
  QString EmailSubject;
  qint32 EmailSubjectField = 0;  // 0 caller, 1 company, 2 subject
  QString EmailPhoneMessageTemplate;
  QString EmailTextMessageTemplate;
  QString SMSPhoneMessageTemplate;
  QString SMSTextMessageTemplate;
  QString PushoverPhoneMessageTemplate;
  QString PushoverTextMessageTemplate;
  bool DoServiceCheck = false;

  bool operator==(const CourierbaySettings&) const = default;
};

// The settings loadCourierbaySettings supplies while the server holds none: each template in the
// templates folder of the settings folder. Nothing is created on disk.
CourierbaySettings defaultCourierbaySettings();
