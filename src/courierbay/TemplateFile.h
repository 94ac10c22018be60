#pragma once
// Reading and writing a message template file: plain text, every line ended by CR LF, in the
// encoding its byte-order mark names or else in the ANSI code page.
#include <QString>
#include <QStringConverter>
#include <optional>

struct TemplateText {
  QString text;  // lines separated by "\n", the last line without one
  // The encoding of the byte-order mark the file began with; none for ANSI text.
  std::optional<QStringConverter::Encoding> encoding;
};

// Templates are short messages: a larger file is no template, and is not read.
inline constexpr qint64 kMaximumTemplateFileSize = 1024 * 1024;  // bytes

// Raises FileError when the file cannot be read, or is larger than kMaximumTemplateFileSize.
TemplateText readTemplateFile(const QString& fileName);
// Writes each line followed by CR LF, with the encoding's byte-order mark, or in ANSI without
// one. Replaces the file in one step; raises FileError when it cannot be written.
void writeTemplateFile(const QString& fileName, const TemplateText& contents);
