#include "system/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

#include "platform/WindowsHost.h"

namespace {

constexpr std::uint32_t kCodePageUtf8 = 65001;
constexpr const char* kUnknownCodePageFallback = "ISO-8859-1";

// Converter name of the system's ANSI code page ("windows-1252", ...).
QByteArray ansiCodecName() {
  const std::uint32_t codePage = platform::host().ansiCodePage();
  if (codePage == kCodePageUtf8) return "UTF-8";
  QByteArray name = "windows-" + QByteArray::number(codePage);
  return QStringEncoder(name.constData()).isValid() ? name : QByteArray(kUnknownCodePageFallback);
}

// The bytes of the text in the code page, when they read back as the same text: converters may
// put a substitute in place of what the code page lacks without saying so.
std::optional<QByteArray> encodeExactly(QStringView text, const char* codec) {
  QStringEncoder encoder(codec);
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  // A U+FEFF of the text is kept: it is no byte-order mark here.
  QStringDecoder decoder(codec, QStringConverter::Flag::ConvertInitialBom);
  const QString back = decoder.decode(bytes);
  if (decoder.hasError() || back != text) return std::nullopt;
  return bytes;
}

// Calls back with each code point of the text and whether the code page holds it.
template <typename Visit>
void eachCodePoint(const QString& text, const char* codec, Visit visit) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QStringView point = QStringView(text).sliced(i, length);
    visit(point, encodeExactly(point, codec));
    i += length;
  }
}

// One code point at a time, so that only the ones the code page lacks are replaced.
QByteArray encodeReplacingUnmappable(const QString& text, const char* codec) {
  QByteArray bytes;
  eachCodePoint(text, codec, [&](QStringView, const std::optional<QByteArray>& encoded) {
    bytes += encoded.value_or(QByteArray("?"));
  });
  return bytes;
}

// A surrogate without its partner is no character: a broken UTF-16 file, or what Qt's UTF-32
// decoder makes of a value beyond U+10FFFF. It becomes U+FFFD, as other undecodable input does,
// so that what was read is what a save writes.
QString withoutUnpairedSurrogates(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    else if (text[i].isSurrogate())
      text[i] = QChar::ReplacementCharacter;
  }
  return text;
}

}  // namespace

QString decodeFileText(const QByteArray& bytes) {
  // The decoders skip the byte-order mark itself.
  if (auto encoding = QStringConverter::encodingForData(bytes))
    return withoutUnpairedSurrogates(QStringDecoder(*encoding).decode(bytes));
  return withoutUnpairedSurrogates(QStringDecoder(ansiCodecName().constData()).decode(bytes));
}

QByteArray encodeAnsiText(const QString& text) {
  const QByteArray codec = ansiCodecName();
  const std::optional<QByteArray> bytes = encodeExactly(text, codec.constData());
  return bytes ? *bytes : encodeReplacingUnmappable(text, codec.constData());
}

QString ansiCodePageName() {
  return QString::fromLatin1(ansiCodecName());
}

QStringList charactersAnsiLacks(const QString& text) {
  const QByteArray codec = ansiCodecName();
  if (encodeExactly(text, codec.constData())) return {};  // the common case, at once
  QStringList lacking;
  eachCodePoint(text, codec.constData(),
                [&](QStringView point, const std::optional<QByteArray>& encoded) {
                  if (!encoded && !lacking.contains(point)) lacking << point.toString();
                });
  return lacking;
}

QString ansiReadBack(const QString& text) {
  return QStringDecoder(ansiCodecName().constData()).decode(encodeAnsiText(text));
}
