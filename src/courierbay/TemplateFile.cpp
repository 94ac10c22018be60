#include "courierbay/TemplateFile.h"

#include <QStringEncoder>

#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"
#include "system/TextEncoding.h"

TemplateText readTemplateFile(const QString& fileName) {
  const std::optional<QByteArray> bytes = readFileIfExists(
      nativeFileName(fileName), fileName, {kMaximumTemplateFileSize, "message template"});
  if (!bytes) {
    throw FileError(QStringLiteral("Cannot open file \"%1\". The system cannot find the file "
                                   "specified.")
                        .arg(fileName));
  }
  TemplateText result;
  result.encoding = QStringConverter::encodingForData(*bytes);
  result.text = decodeFileText(*bytes);
  // Lines may end in CR LF, LF or CR; the break after the last line ends it, it starts no other.
  result.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  if (result.text.endsWith(u'\n')) result.text.chop(1);
  return result;
}

void writeTemplateFile(const QString& fileName, const TemplateText& contents) {
  QString text = contents.text;
  if (!text.isEmpty()) text.replace(u'\n', QStringLiteral("\r\n")).append(QStringLiteral("\r\n"));
  QByteArray bytes;
  if (contents.encoding) {
    QStringEncoder encoder(*contents.encoding, QStringConverter::Flag::WriteBom);
    bytes = encoder.encode(text);
  } else {
    bytes = encodeAnsiText(text);
  }
  replaceFileAtomically(nativeFileName(fileName), bytes, fileName);
}
