#include "courierbay/TemplateFile.h"

#include <QStringEncoder>

#include "system/AtomicFile.h"
#include "system/SystemRoutines.h"
#include "system/TextEncoding.h"

TemplateText readTemplateFile(const QString& AFileName) {
  const std::optional<QByteArray> bytes = readFileIfExists(
      nativeFileName(AFileName), AFileName, {kMaximumTemplateFileSize, "message template"});
  if (!bytes) {
    throw FileError(QStringLiteral("Cannot open file \"%1\". The system cannot find the file "
                                   "specified.")
                        .arg(AFileName));
  }
  TemplateText result;
  result.Encoding = QStringConverter::encodingForData(*bytes);
  result.Text = decodeFileText(*bytes);
  // Lines may end in CR LF, LF or CR; the break after the last line ends it, it starts no other.
  result.Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  if (result.Text.endsWith(u'\n')) result.Text.chop(1);
  return result;
}

void writeTemplateFile(const QString& AFileName, const TemplateText& ATemplate) {
  QString text = ATemplate.Text;
  if (!text.isEmpty()) text.replace(u'\n', QStringLiteral("\r\n")).append(QStringLiteral("\r\n"));
  QByteArray bytes;
  if (ATemplate.Encoding) {
    QStringEncoder encoder(*ATemplate.Encoding, QStringConverter::Flag::WriteBom);
    bytes = encoder.encode(text);
  } else {
    bytes = encodeAnsiText(text);
  }
  replaceFileAtomically(nativeFileName(AFileName), bytes, AFileName);
}
