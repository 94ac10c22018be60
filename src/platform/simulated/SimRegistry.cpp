// HKEY_LOCAL_MACHINE of the simulated machine: keys and values in registry.conf. A value record
// is REG_DWORD unless a fifth field names another type.
#include "platform/Utf.h"
#include "platform/simulated/MachineStore.h"
#include "platform/simulated/SimulatedHost.h"

namespace platform {
namespace {
std::string keyName(const std::wstring& subKey) {
  return toUtf8(upperCase(subKey));
}

class SimRegistryKey : public RegistryKey {
 public:
  SimRegistryKey(std::filesystem::path file, std::string key, std::uint32_t access)
      : file_(std::move(file)), key_(std::move(key)), access_(access) {}

  std::optional<std::uint32_t> readDword(const std::wstring& valueName) override {
    for (auto& r : sim::readRecords(file_)) {
      if (!isValue(r, valueName)) continue;
      if (r.size() > 4) throw sim::windowsError(kErrorUnsupportedType);
      return sim::parseUnsigned(r[3]);
    }
    return std::nullopt;
  }

  void writeDword(const std::wstring& valueName, std::uint32_t value) override {
    requireWrite();
    auto records = sim::readRecords(file_);
    std::erase_if(records, [&](const sim::Record& r) { return isValue(r, valueName); });
    records.push_back({"value", key_, keyName(valueName), std::to_string(value)});
    sim::writeRecords(file_, records);
  }

  void deleteValue(const std::wstring& valueName) override {
    requireWrite();
    auto records = sim::readRecords(file_);
    if (!std::erase_if(records, [&](const sim::Record& r) { return isValue(r, valueName); }))
      throw sim::windowsError(kErrorFileNotFound);
    sim::writeRecords(file_, records);
  }

 private:
  bool isValue(const sim::Record& r, const std::wstring& valueName) const {
    return r.size() >= 4 && r[0] == "value" && r[1] == key_ && r[2] == keyName(valueName);
  }
  void requireWrite() const {
    if ((access_ & kKeyWrite) != kKeyWrite) throw sim::windowsError(kErrorAccessDenied);
  }

  std::filesystem::path file_;
  std::string key_;
  std::uint32_t access_;
};
}  // namespace

void SimulatedHost::setRegistryText(const std::wstring& subKey, const std::wstring& valueName,
                                    const std::wstring& text) {
  auto file = folder_ / "registry.conf";
  auto records = sim::readRecords(file);
  std::erase_if(records, [&](const sim::Record& r) {
    return r.size() >= 4 && r[0] == "value" && r[1] == keyName(subKey) &&
           r[2] == keyName(valueName);
  });
  records.push_back({"value", keyName(subKey), keyName(valueName), toUtf8(text), "REG_SZ"});
  sim::writeRecords(file, records);
}

std::unique_ptr<RegistryKey> SimulatedHost::openLocalMachineKey(const std::wstring& subKey,
                                                                std::uint32_t access) {
  auto file = folder_ / "registry.conf";
  bool exists = false;
  for (const auto& r : sim::readRecords(file))
    exists =
        exists || (r.size() == 2 && r[0] == "key" && keyName(fromUtf8(r[1])) == keyName(subKey));
  if (!exists) throw sim::windowsError(kErrorFileNotFound);
  if ((access & kKeyWrite & ~kKeyRead) && !isUserAnAdmin())
    throw sim::windowsError(kErrorAccessDenied);
  return std::make_unique<SimRegistryKey>(file, keyName(subKey), access);
}

}  // namespace platform
