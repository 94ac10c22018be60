#pragma once
// UTF-8 <-> wide text for the Qt-free platform code (wchar_t is UTF-16 on Windows, UTF-32 here).
#include <string>

namespace platform {
std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);
// Letter case folded the way Windows compares names (enough for the names in use).
std::wstring upperCase(std::wstring text);
bool sameTextIgnoringCase(const std::wstring& a, const std::wstring& b);
}  // namespace platform
