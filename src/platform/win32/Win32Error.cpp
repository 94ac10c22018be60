#include "platform/win32/Win32Error.h"

#include "platform/Utf.h"

namespace platform::win32 {
namespace {
std::wstring systemText(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer ? buffer : L"", length);
  LocalFree(buffer);
  // The system's texts end with a line break, which the error message supplies itself.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  return text;
}

std::uint32_t codeOf(HRESULT result) {
  if (HRESULT_FACILITY(result) == FACILITY_WIN32) return HRESULT_CODE(result);
  return std::uint32_t(result);
}
}  // namespace

OsError error(DWORD code, const std::wstring& text) {
  return OsError(code, toUtf8(text));
}

OsError error(DWORD code) {
  return error(code, systemText(code));
}

void throwLastError() {
  throw error(GetLastError());
}

void check(LSTATUS status) {
  if (status != ERROR_SUCCESS) throw error(DWORD(status));
}

OsError comError(HRESULT result) {
  return error(codeOf(result));
}

void checkCom(HRESULT result) {
  if (FAILED(result)) throw comError(result);
}

}  // namespace platform::win32
