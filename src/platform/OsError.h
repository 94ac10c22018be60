#pragma once
// The operating-system error: carries the Windows error code and the system's text for it.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Windows error codes the program and the simulated machine speak of.
enum : std::uint32_t {
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorWriteProtect = 19,
  kErrorInvalidParameter = 87,
  kErrorInvalidLevel = 124,
  kErrorDiskFull = 112,
  kErrorBadExeFormat = 193,
  kErrorFilenameTooLong = 206,
  kErrorFileTooLarge = 223,
  kErrorIoDevice = 1117,
  kErrorServiceAlreadyRunning = 1056,
  kErrorServiceDisabled = 1058,
  kErrorServiceDoesNotExist = 1060,
  kErrorServiceRequestTimeout = 1053,
  kErrorServiceCannotAcceptCtrl = 1061,
  kErrorServiceNotActive = 1062,
  kErrorServiceExists = 1073,
  kErrorServiceMarkedForDelete = 1072,
  kErrorProcessAborted = 1067,
  kErrorServiceSpecificError = 1066,
  kErrorServiceNeverStarted = 1077,
  kErrorFileCorrupt = 1392,
  kErrorNoAssociation = 1155,
  kErrorUnsupportedType = 1630,
  kErrorAlreadyExists = 183,
  kErrorReparsePointEncountered = 4395,
  kErrorUnknownName = 0x80020006,         // DISP_E_UNKNOWNNAME
  kErrorInvalidClassString = 0x800401F3,  // CO_E_CLASSSTRING
};

class OsError : public std::runtime_error {
 public:
  // systemText is UTF-8; an empty text with code 0 gives the "no code" message.
  OsError(std::uint32_t code, const std::string& systemText);
  std::uint32_t code() const { return code_; }
  const std::string& systemText() const { return systemText_; }

 private:
  std::uint32_t code_;
  std::string systemText_;
};

// "System Error.  Code: %d." + line break + text, or the fixed text without a code.
std::string osErrorMessage(std::uint32_t code, const std::string& systemText);

// The Windows text of the codes above (used where no real system is asked).
std::string windowsErrorText(std::uint32_t code);

}  // namespace platform
