#include "platform/simulated/VersionBlock.h"

#include <cstring>

namespace platform {

std::optional<FileVersion> findVersionBlock(const std::string& bytes) {
  static const std::string key(reinterpret_cast<const char*>(u"VS_VERSION_INFO"), 32);
  constexpr std::size_t keyOffset = offsetof(VersionInfoBlock, key);
  constexpr std::size_t valueOffset = offsetof(VersionInfoBlock, value);
  for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
    if (at < keyOffset || at - keyOffset + valueOffset + sizeof(FixedFileInfo) > bytes.size())
      continue;
    FixedFileInfo info;
    std::memcpy(&info, bytes.data() + at - keyOffset + valueOffset, sizeof info);
    if (info.signature == kFixedFileInfoSignature)
      return FileVersion{info.fileVersionMS, info.fileVersionLS};
  }
  return std::nullopt;
}

}  // namespace platform
