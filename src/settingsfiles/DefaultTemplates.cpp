// The default message templates of the Courierbay service.
#include "settingsfiles/DefaultTemplates.h"

#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"
#include "system/TextEncoding.h"

namespace {

constexpr int kLabelWidth = 11;
constexpr int kRuleLength = 37;
const QString kRule(kRuleLength, u'-');
const QString kPhoneCallLine =
    QStringLiteral("<caller> from <company> called.  Please call on <phone>.");

// A label padded so that every placeholder of the header starts in the same column.
QString labelled(const char* label, const char* placeholder) {
  return QString::fromLatin1(label).leftJustified(kLabelWidth) + QString::fromLatin1(placeholder);
}

void writeTemplate(const QString& fileName, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  replaceFileAtomically(nativeFileName(fileName), encodeAnsiText(text), fileName);
}

}  // namespace

void createDefaultEmailPhoneTemplate(const QString& fileName) {
  writeTemplate(fileName, {QStringLiteral("<messagetitle>"),
                           labelled("To:", "<recipients>"),
                           labelled("Date:", "<date>"),
                           labelled("Time:", "<time>"),
                           labelled("Caller:", "<caller>"),
                           labelled("Company:", "<company>"),
                           labelled("Phone:", "<phone>"),
                           labelled("Urgent:", "<urgent>"),
                           labelled("Subject:", "<subject>"),
                           kRule,
                           QStringLiteral("<phoned>  <phonedlabel>"),
                           QStringLiteral("<returnedcall>  <returnedcalllabel>"),
                           QStringLiteral("<cametoseeyou>  <cametoseeyoulabel>"),
                           kRule,
                           QStringLiteral("<noaction>  <noactionlabel>"),
                           QStringLiteral("<pleasephone>  <pleasephonelabel>"),
                           QStringLiteral("<willphoneagain>  <willphoneagainlabel>"),
                           QStringLiteral("<willdropby>  <willdropbylabel>"),
                           QStringLiteral("<wantstoseeyou>  <wantstoseeyoulabel>"),
                           QStringLiteral("<willbeinat>  <willbeinatlabel>: <willbeinattext>"),
                           kRule,
                           QStringLiteral("Message:"),
                           QString(),
                           QStringLiteral("<message>"),
                           kRule,
                           labelled("Taken By:", "<sender>")});
}

void createDefaultEmailTextTemplate(const QString& fileName) {
  writeTemplate(fileName,
                {labelled("To:", "<recipients>"), labelled("Date:", "<date>"),
                 labelled("Time:", "<time>"), labelled("Company:", "<company>"),
                 labelled("Urgent:", "<urgent>"), labelled("Subject:", "<subject>"), kRule,
                 QStringLiteral("Message:"), QString(), QStringLiteral("<message>"), kRule});
}

void createDefaultSMSPhoneTemplate(const QString& fileName) {
  writeTemplate(fileName, {kPhoneCallLine});
}

void createDefaultPushoverPhoneTemplate(const QString& fileName) {
  writeTemplate(fileName, {kPhoneCallLine});
}

void createDefaultTextTemplate(const QString& fileName) {
  writeTemplate(fileName, {QStringLiteral("<message>")});
}
