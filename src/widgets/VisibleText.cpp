#include "widgets/VisibleText.h"

namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400..U+241F picture U+0000..U+001F
constexpr char16_t kDeletePicture = 0x2421;

bool steersDirection(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString visibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar character : text) {
    const char16_t c = character.unicode();
    if (c < 0x20)
      shown += QChar(char16_t(kControlPictures + c));
    else if (c == 0x7F)
      shown += QChar(kDeletePicture);
    else if (character.category() == QChar::Other_Control || steersDirection(c) || c == 0x2028 ||
             c == 0x2029)
      shown += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    else
      shown += character;
  }
  return shown;
}
