// The default message templates of the Courierbay service (declared in Globals).
#include "common/AtomicFile.h"
#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "common/TextEncoding.h"

namespace {

constexpr int kLabelWidth = 11;
constexpr int kRuleLength = 37;
const QString kRule(kRuleLength, u'-');
const QString kPhoneCallLine =
    QStringLiteral("<caller> from <company> called.  Please call on <phone>.");

// A label padded so that every placeholder of the header starts in the same column.
QString Labelled(const char* label, const char* placeholder) {
  return QString::fromLatin1(label).leftJustified(kLabelWidth) + QString::fromLatin1(placeholder);
}

void WriteTemplate(const QString& fileName, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  ReplaceFileAtomically(NativeFileName(fileName), EncodeAnsiText(text), fileName);
}

}  // namespace

void CreateDefaultEmailPhoneTemplate(const QString& AFileName) {
  WriteTemplate(AFileName, {QStringLiteral("<messagetitle>"),
                            Labelled("To:", "<recipients>"),
                            Labelled("Date:", "<date>"),
                            Labelled("Time:", "<time>"),
                            Labelled("Caller:", "<caller>"),
                            Labelled("Company:", "<company>"),
                            Labelled("Phone:", "<phone>"),
                            Labelled("Urgent:", "<urgent>"),
                            Labelled("Subject:", "<subject>"),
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
                            Labelled("Taken By:", "<sender>")});
}

void CreateDefaultEmailTextTemplate(const QString& AFileName) {
  WriteTemplate(AFileName,
                {Labelled("To:", "<recipients>"), Labelled("Date:", "<date>"),
                 Labelled("Time:", "<time>"), Labelled("Company:", "<company>"),
                 Labelled("Urgent:", "<urgent>"), Labelled("Subject:", "<subject>"), kRule,
                 QStringLiteral("Message:"), QString(), QStringLiteral("<message>"), kRule});
}

void CreateDefaultSMSPhoneTemplate(const QString& AFileName) {
  WriteTemplate(AFileName, {kPhoneCallLine});
}

void CreateDefaultPushoverPhoneTemplate(const QString& AFileName) {
  WriteTemplate(AFileName, {kPhoneCallLine});
}

void CreateDefaultTextTemplate(const QString& AFileName) {
  WriteTemplate(AFileName, {QStringLiteral("<message>")});
}
