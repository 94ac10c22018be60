#pragma once
// Times of day in the long time format of the Windows user's locale ("h:mm:ss tt", "HH:mm:ss").
#include <QString>
#include <QTime>

// The Qt format of a Windows time picture: "tt" (and "t") become "AP", other text is quoted.
// A 12-hour hour without a marker stays 24-hour in Qt, so such times still read back unchanged.
QString qtTimeFormat(const QString& windowsPicture);

// Formats with the locale's picture; AM/PM designators are the English ones.
QString formatLongTime(const QTime& time);
// Reads the locale's picture and any other common form a settings file may hold: hours, minutes
// and optional seconds apart by ":" or ".", 24-hour or with an AM/PM designator (English or the
// locale's own) before or after. An invalid QTime when the text is no time of day.
QTime parseLongTime(const QString& text);
