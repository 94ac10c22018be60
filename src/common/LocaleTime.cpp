#include "common/LocaleTime.h"

#include <QLocale>

#include "common/WideText.h"
#include "platform/WindowsHost.h"

namespace {

// A piece of a Windows time picture: a field (a run of one format letter) or literal text.
struct PictureToken {
  QString text;  // the Qt field, or the literal text itself
  bool literal = false;
  qsizetype length = 0;  // characters of the picture it takes
};

qsizetype RunLength(const QString& picture, qsizetype start) {
  qsizetype end = start;
  while (end < picture.size() && picture[end] == picture[start]) ++end;
  return end - start;
}

PictureToken QuotedToken(const QString& picture, qsizetype start) {
  const qsizetype close = picture.indexOf(u'\'', start + 1);
  const qsizetype end = close < 0 ? picture.size() : close;
  return {picture.mid(start + 1, end - start - 1), true, end - start + (close < 0 ? 0 : 1)};
}

PictureToken NextToken(const QString& picture, qsizetype start) {
  const QChar c = picture[start];
  if (c == u'\'') return QuotedToken(picture, start);
  const qsizetype run = RunLength(picture, start);
  if (c == u't') return {QStringLiteral("AP"), false, run};
  if (c == u'h' || c == u'H' || c == u'm' || c == u's')
    return {QString(qMin<qsizetype>(run, 2), c), false, run};
  return {QString(c), true, 1};
}

// Literal text quoted for Qt (a quote inside written twice), so no letter of it acts as a field.
QString QuotedLiteral(const QString& text) {
  return text.isEmpty() ? text : u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString CurrentQtTimeFormat() {
  return QtTimeFormat(qtext(platform::host().longTimeFormat()));
}

}  // namespace

QString QtTimeFormat(const QString& windowsPicture) {
  QString format, literal;
  for (qsizetype i = 0; i < windowsPicture.size();) {
    const PictureToken token = NextToken(windowsPicture, i);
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

QString FormatLongTime(const QTime& time) {
  return QLocale::c().toString(time, CurrentQtTimeFormat());
}

QTime ParseLongTime(const QString& text) {
  return QLocale::c().toTime(text, CurrentQtTimeFormat());
}
