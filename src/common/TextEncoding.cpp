#include "common/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/WindowsHost.h"

namespace {

constexpr std::uint32_t kCodePageUtf8 = 65001;
constexpr const char* kUnknownCodePageFallback = "ISO-8859-1";

// Converter name of the system's ANSI code page ("windows-1252", ...).
QByteArray AnsiCodecName() {
  const std::uint32_t codePage = platform::host().ansiCodePage();
  if (codePage == kCodePageUtf8) return "UTF-8";
  QByteArray name = "windows-" + QByteArray::number(codePage);
  return QStringEncoder(name.constData()).isValid() ? name : QByteArray(kUnknownCodePageFallback);
}

// One code point at a time, so that only the ones the code page lacks are replaced.
QByteArray EncodeReplacingUnmappable(const QString& text, const char* codec) {
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    QStringEncoder encoder(codec);
    const QByteArray encoded = encoder.encode(QStringView(text).sliced(i, length));
    bytes += encoder.hasError() ? QByteArray("?") : encoded;
    i += length;
  }
  return bytes;
}

}  // namespace

QString DecodeFileText(const QByteArray& bytes) {
  // The decoders skip the byte-order mark itself.
  if (auto encoding = QStringConverter::encodingForData(bytes))
    return QStringDecoder(*encoding).decode(bytes);
  return QStringDecoder(AnsiCodecName().constData()).decode(bytes);
}

QByteArray EncodeAnsiText(const QString& text) {
  const QByteArray codec = AnsiCodecName();
  QStringEncoder encoder(codec.constData());
  QByteArray bytes = encoder.encode(text);
  return encoder.hasError() ? EncodeReplacingUnmappable(text, codec.constData()) : bytes;
}
