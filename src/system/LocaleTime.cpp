#include "system/LocaleTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "platform/WindowsHost.h"
#include "system/WideText.h"

namespace {

// A piece of a Windows time picture: a field (a run of one format letter) or literal text.
struct PictureToken {
  QString text;  // the Qt field, or the literal text itself
  bool literal = false;
  qsizetype length = 0;  // characters of the picture it takes
};

qsizetype runLength(const QString& picture, qsizetype start) {
  qsizetype end = start;
  while (end < picture.size() && picture[end] == picture[start]) ++end;
  return end - start;
}

PictureToken QuotedToken(const QString& picture, qsizetype start) {
  const qsizetype close = picture.indexOf(u'\'', start + 1);
  const qsizetype end = close < 0 ? picture.size() : close;
  return {picture.mid(start + 1, end - start - 1), true, end - start + (close < 0 ? 0 : 1)};
}

PictureToken nextToken(const QString& picture, qsizetype start) {
  const QChar c = picture[start];
  if (c == u'\'') return QuotedToken(picture, start);
  const qsizetype run = runLength(picture, start);
  if (c == u't') return {QStringLiteral("AP"), false, run};
  if (c == u'h' || c == u'H' || c == u'm' || c == u's')
    return {QString(qMin<qsizetype>(run, 2), c), false, run};
  return {QString(c), true, 1};
}

// Literal text quoted for Qt (a quote inside written twice), so no letter of it acts as a field.
QString QuotedLiteral(const QString& text) {
  return text.isEmpty() ? text : u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString currentQtTimeFormat() {
  return qtTimeFormat(qtext(platform::host().longTimeFormat()));
}

// Hours, minutes and optional seconds, as the common forms write them.
const QRegularExpression kClockDigits(QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?$"));

struct Designator {
  QString text;
  bool pm = false;
};

// The English designators first, then the locale's own where it has any.
std::vector<Designator> knownDesignators() {
  const platform::TimeDesignators locale = platform::host().timeDesignators();
  std::vector<Designator> known = {{QStringLiteral("AM"), false}, {QStringLiteral("PM"), true}};
  if (!locale.am.empty()) known.push_back({qtext(locale.am), false});
  if (!locale.pm.empty()) known.push_back({qtext(locale.pm), true});
  return known;
}

// Removes a designator before or after the digits; none when there is none.
std::optional<bool> takeDesignator(QString& text) {
  for (const Designator& designator : knownDesignators()) {
    if (text.startsWith(designator.text, Qt::CaseInsensitive)) {
      text = text.mid(designator.text.size()).trimmed();
      return designator.pm;
    }
    if (text.endsWith(designator.text, Qt::CaseInsensitive)) {
      text.chop(designator.text.size());
      text = text.trimmed();
      return designator.pm;
    }
  }
  return std::nullopt;
}

// A 12-hour hour (0 to 12) with its designator, or a 24-hour one without.
int hourOfDay(int hour, std::optional<bool> pm) {
  if (!pm) return hour;
  if (hour > 12) return -1;
  return hour % 12 + (*pm ? 12 : 0);
}

QTime parseCommonTime(const QString& stored) {
  QString text = stored.trimmed();
  const std::optional<bool> pm = takeDesignator(text);
  const QRegularExpressionMatch digits = kClockDigits.match(text);
  if (!digits.hasMatch()) return {};
  return QTime(hourOfDay(digits.captured(1).toInt(), pm), digits.captured(2).toInt(),
               digits.captured(3).toInt());  // out of range: invalid
}

}  // namespace

QString qtTimeFormat(const QString& windowsPicture) {
  QString format, literal;
  for (qsizetype i = 0; i < windowsPicture.size();) {
    const PictureToken token = nextToken(windowsPicture, i);
    if (token.literal) {
      literal += token.text;
    } else {
      format += QuotedLiteral(literal) + token.text;
      literal.clear();
    }
    i += token.length;
  }
  return format + QuotedLiteral(literal);
}

QString formatLongTime(const QTime& time) {
  return QLocale::c().toString(time, currentQtTimeFormat());
}

QTime parseLongTime(const QString& text) {
  const QTime inPicture = QLocale::c().toTime(text, currentQtTimeFormat());
  return inPicture.isValid() ? inPicture : parseCommonTime(text);
}
