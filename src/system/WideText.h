#pragma once
// Conversions between Qt's strings and the seam's wide strings.
#include <QString>
#include <string>

inline std::wstring wide(const QString& text) {
  return text.toStdWString();
}
inline QString qtext(const std::wstring& text) {
  return QString::fromStdWString(text);
}
