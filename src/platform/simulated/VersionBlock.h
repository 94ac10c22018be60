#pragma once
// The version resource block (VS_VERSIONINFO with its VS_FIXEDFILEINFO), as a Windows
// executable carries it. The native stand-ins embed the same block, so one search finds the
// version in either kind of file.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/WindowsHost.h"

namespace platform {

constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

struct FixedFileInfo {
  std::uint32_t signature, strucVersion, fileVersionMS, fileVersionLS, productVersionMS,
      productVersionLS, fileFlagsMask, fileFlags, fileOS, fileType, fileSubtype, fileDateMS,
      fileDateLS;
};

// VS_VERSIONINFO up to its value: length, value length, type, key "VS_VERSION_INFO", padding.
struct VersionInfoBlock {
  std::uint16_t length, valueLength, type;
  char16_t key[16];
  std::uint16_t padding;
  FixedFileInfo value;
};
static_assert(offsetof(VersionInfoBlock, value) == 40);

constexpr VersionInfoBlock makeVersionBlock(unsigned a, unsigned b, unsigned c, unsigned d) {
  return {sizeof(VersionInfoBlock),
          sizeof(FixedFileInfo),
          0,
          u"VS_VERSION_INFO",
          0,
          {kFixedFileInfoSignature, 0x10000, (a << 16) | b, (c << 16) | d, (a << 16) | b,
           (c << 16) | d, 0x3F, 0, 0x40004, 1, 0, 0, 0}};
}

// Finds the first VS_VERSIONINFO block with a valid fixed part in a file's bytes.
std::optional<FileVersion> findVersionBlock(const std::string& bytes);

}  // namespace platform
