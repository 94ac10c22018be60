#include "platform/OsError.h"

#include <map>

namespace platform {

OsError::OsError(std::uint32_t code, const std::string& systemText)
    : std::runtime_error(osErrorMessage(code, systemText)), code_(code), systemText_(systemText) {}

std::string osErrorMessage(std::uint32_t code, const std::string& systemText) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ".\r\n" + systemText;
}

std::string windowsErrorText(std::uint32_t code) {
  static const std::map<std::uint32_t, std::string> texts = {
      {0, "The operation completed successfully."},
      {kErrorFileNotFound, "The system cannot find the file specified."},
      {kErrorPathNotFound, "The system cannot find the path specified."},
      {kErrorTooManyOpenFiles, "The system cannot open the file."},
      {kErrorAccessDenied, "Access is denied."},
      {kErrorWriteProtect, "The media is write protected."},
      {kErrorInvalidParameter, "The parameter is incorrect."},
      {kErrorDiskFull, "There is not enough space on the disk."},
      {kErrorBadExeFormat, "%1 is not a valid Win32 application."},
      {kErrorFilenameTooLong, "The filename or extension is too long."},
      {kErrorFileTooLarge, "The file size exceeds the limit allowed and cannot be saved."},
      {kErrorIoDevice, "The request could not be performed because of an I/O device error."},
      {kErrorServiceAlreadyRunning, "An instance of the service is already running."},
      {kErrorServiceDisabled,
       "The service cannot be started, either because it is disabled or because it has no "
       "enabled devices associated with it."},
      {kErrorProcessAborted, "The process terminated unexpectedly."},
      {kErrorServiceSpecificError, "The service has returned a service-specific error code."},
      {kErrorServiceNeverStarted,
       "No attempts to start the service have been made since the last boot."},
      {kErrorServiceDoesNotExist, "The specified service does not exist as an installed service."},
      {kErrorServiceNotActive, "The service has not been started."},
      {kErrorServiceRequestTimeout,
       "The service did not respond to the start or control request in a timely fashion."},
      {kErrorServiceCannotAcceptCtrl, "The service cannot accept control messages at this time."},
      {kErrorServiceMarkedForDelete, "The specified service has been marked for deletion."},
      {kErrorServiceExists, "The specified service already exists."},
      {kErrorFileCorrupt, "The file or directory is corrupted and unreadable."},
      {kErrorUnknownName, "Unknown name."},
      {kErrorInvalidClassString, "Invalid class string"},
      {kErrorNoAssociation,
       "No application is associated with the specified file for this operation."},
      {kErrorUnsupportedType, "Data of this type is not supported."},
      {kErrorAlreadyExists, "Cannot create a file when that file already exists."},
      {kErrorReparsePointEncountered,
       "The object manager encountered a reparse point while retrieving an object."},
  };
  auto found = texts.find(code);
  return found == texts.end() ? "Unknown error " + std::to_string(code) + "." : found->second;
}

}  // namespace platform
