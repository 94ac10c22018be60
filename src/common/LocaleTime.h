#pragma once
// Times of day in the long time format of the Windows user's locale ("h:mm:ss tt", "HH:mm:ss").
#include <QString>
#include <QTime>

// The Qt format of a Windows time picture: "tt" (and "t") become "AP", other text is quoted.
// A 12-hour hour without a marker stays 24-hour in Qt, so such times still read back unchanged.
QString QtTimeFormat(const QString& windowsPicture);

// Formats and parses with the locale's picture; AM/PM designators are the English ones.
QString FormatLongTime(const QTime& time);
// An invalid QTime when the text is not a time of day in that format.
QTime ParseLongTime(const QString& text);
