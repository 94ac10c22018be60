#pragma once
// Text files as Windows programs write them: a byte-order mark names the encoding, otherwise the
// text is in the system's ANSI code page.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Decodes by the byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32), else in the ANSI code page;
// what cannot be decoded, an unpaired surrogate too, becomes U+FFFD.
QString decodeFileText(const QByteArray& bytes);

// Encodes in the ANSI code page, without a byte-order mark; characters the code page lacks
// become "?", as Windows writes them.
QByteArray encodeAnsiText(const QString& text);

// The name of the system's ANSI code page as the converter knows it ("windows-1252").
QString ansiCodePageName();
// The characters of the text the ANSI code page cannot hold, each once, in order of appearance.
QStringList charactersAnsiLacks(const QString& text);
// The text as it reads back after a save in the ANSI code page.
QString ansiReadBack(const QString& text);
