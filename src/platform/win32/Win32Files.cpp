// The program's own files. Reads open the file without following a reparse point and check on
// the handle where it really is. Saves go in one step: a temporary file of an unguessable name
// beside the target, written, flushed, checked to be where it was meant to be, then renamed
// over the target by its handle. Every step is checked, so a full disk never leaves an empty or
// cut file behind.
#include <windows.h>
// ntsecapi.h needs the definitions of windows.h first.
#include <ntsecapi.h>

#include <algorithm>
#include <string>

#include "platform/win32/Win32EntryHandles.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"
#include "platform/win32/Win32SecurityData.h"

namespace platform {
namespace {
// WriteFile and ReadFile take a DWORD count; larger files go in pieces.
constexpr std::size_t kLargestTransfer = 1u << 30;

std::wstring unguessableSuffix() {
  unsigned char random[16];
  if (!RtlGenRandom(random, sizeof random)) throw win32::error(ERROR_INTERNAL_ERROR);
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring text = L".~";
  for (unsigned char byte : random) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

// The trusted root of a check, or the file's own folder, which checks the name only.
std::wstring rootOf(const std::wstring& file, const std::filesystem::path& trustedRoot) {
  return trustedRoot.empty() ? win32::folderOf(file) : trustedRoot.wstring();
}

// A protected DACL of the user, SYSTEM and Administrators, for CreateFileW itself.
struct OwnerOnlyDescriptor {
  win32::AclBuffer acl;
  SECURITY_DESCRIPTOR descriptor{};
  SECURITY_ATTRIBUTES attributes{};

  explicit OwnerOnlyDescriptor(const std::wstring& user)
      : acl(win32::buildAcl({{Ace::Allowed, 0, kFileFullControl, user},
                             {Ace::Allowed, 0, kFileFullControl, kSidSystem},
                             {Ace::Allowed, 0, kFileFullControl, kSidAdministrators}})) {
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<PACL>(acl.data()), FALSE) ||
        !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
      win32::throwLastError();
    attributes = {sizeof attributes, &descriptor, FALSE};
  }
};

// ERROR_SUCCESS, or the code of the first write that failed.
DWORD writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = DWORD(std::min(bytes.size(), kLargestTransfer));
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return ERROR_SUCCESS;
}

// MoveFileEx's replace, on the handle: whatever now has the temporary name is not moved.
DWORD renameOver(HANDLE file, const std::wstring& target) {
  std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
  std::copy(target.begin(), target.end(), info->FileName);
  return SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(buffer.size()))
             ? ERROR_SUCCESS
             : GetLastError();
}

// Windows refuses to move a file over a read-only file or a folder. Asking first gives that
// answer before anything is written, and also where the move alone would not refuse. A reparse
// point at the name is never replaced, nor a file that opens elsewhere (a link Wine does not
// mark as a reparse point).
void refuseReadOnlyFolderOrLink(const std::wstring& target, const std::wstring& root) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) throw win32::error(kErrorReparsePointEncountered);
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
    throw win32::error(ERROR_ACCESS_DENIED);
  win32::KernelHandle existing = win32::openEntry(target, 0);
  if (!existing) win32::throwLastError();
  if (win32::isReparsePoint(existing.get())) throw win32::error(kErrorReparsePointEncountered);
  win32::requireBelow(existing.get(), target, root);
}

std::string readAll(HANDLE file, std::uint64_t size) {
  std::string bytes(std::size_t(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD piece = DWORD(std::min(bytes.size() - done, kLargestTransfer));
    if (!ReadFile(file, bytes.data() + done, piece, &got, nullptr)) win32::throwLastError();
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}
}  // namespace

std::optional<std::string> Win32Host::readFile(
    const std::filesystem::path& file, const std::filesystem::path& trustedRoot,
    std::uint64_t maxBytes, const std::function<void(const Dacl&)>& checkSecurity) {
  const std::wstring path = file.wstring();
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) throw win32::error(code);
    // Missing: but only where the folder really is where it should be.
    win32::KernelHandle folder = win32::openEntry(win32::folderOf(path), 0);
    if (folder && !trustedRoot.empty())
      win32::requireBelow(folder.get(), win32::folderOf(path), trustedRoot.wstring());
    return std::nullopt;
  }
  win32::KernelHandle handle(opened);
  if (win32::isReparsePoint(handle.get())) throw win32::error(kErrorReparsePointEncountered);
  win32::requireBelow(handle.get(), path, rootOf(path, trustedRoot));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.get(), &size)) win32::throwLastError();
  if (std::uint64_t(size.QuadPart) > maxBytes) throw win32::error(ERROR_FILE_TOO_LARGE);
  if (checkSecurity) checkSecurity(win32::securityOf(handle.get()));
  return readAll(handle.get(), std::uint64_t(size.QuadPart));
}

void Win32Host::replaceFile(const std::filesystem::path& file, std::string_view bytes,
                            const std::filesystem::path& trustedRoot, NewFileAccess access) {
  const std::wstring target = file.wstring();
  refuseReadOnlyFolderOrLink(target, rootOf(target, trustedRoot));
  std::optional<OwnerOnlyDescriptor> ownerOnly;
  if (access == NewFileAccess::OwnerOnly) ownerOnly.emplace(currentUserSid());
  const std::wstring temporary = target + unguessableSuffix();
  HANDLE opened = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0,
                              ownerOnly ? &ownerOnly->attributes : nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (opened == INVALID_HANDLE_VALUE) win32::throwLastError();
  win32::KernelHandle handle(opened);
  DWORD error = ERROR_SUCCESS;
  try {
    win32::requireBelow(handle.get(), temporary, rootOf(target, trustedRoot));
  } catch (const OsError& refused) {
    error = refused.code();
  }
  if (error == ERROR_SUCCESS) error = writeAll(handle.get(), bytes);
  if (error == ERROR_SUCCESS && !FlushFileBuffers(handle.get())) error = GetLastError();
  if (error == ERROR_SUCCESS) error = renameOver(handle.get(), target);
  if (!CloseHandle(handle.release()) && error == ERROR_SUCCESS) error = GetLastError();
  if (error != ERROR_SUCCESS) {
    DeleteFileW(temporary.c_str());
    throw win32::error(error);
  }
}

}  // namespace platform
