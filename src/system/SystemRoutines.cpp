#include "system/SystemRoutines.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

#include "platform/WindowsHost.h"
#include "system/WideText.h"

namespace {
// Buffer sizes of the Windows calls, in characters (MAX_PATH).
constexpr std::uint32_t kMaxPath = 260;
constexpr const char* kSettingsSubFolder = "Norvalex Software\\Ringlark 5";
}  // namespace

QString nativeFileName(const QString& windowsPath) {
  return QString::fromStdU16String(platform::host().nativePath(wide(windowsPath)).u16string());
}

bool fileExists(const QString& windowsPath) {
  return QFileInfo(nativeFileName(windowsPath)).isFile();
}

void forceDirectories(const QString& windowsPath) {
  std::error_code ignored;
  std::filesystem::create_directories(platform::host().nativePath(wide(windowsPath)), ignored);
}

QString extractFilePath(const QString& windowsPath) {
  return windowsPath.left(windowsPath.lastIndexOf('\\') + 1);
}

bool isDottedIPv4Address(const QString& text) {
  static const QRegularExpression kFourNumbers(
      QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  const QRegularExpressionMatch match = kFourNumbers.match(text);
  if (!match.hasMatch()) return false;
  for (int part = 1; part <= 4; ++part)
    if (match.captured(part).toInt() > 255) return false;
  return true;
}

QStringList getHostIPv4Addresses() {
  QStringList addresses;
  for (const auto& address : platform::host().ownHostAddresses()) {
    QHostAddress parsed(QString::fromStdString(address));
    if (parsed.protocol() == QAbstractSocket::IPv4Protocol) addresses << parsed.toString();
  }
  return addresses;
}

QString includeTrailingPathDelimiter(const QString& path) {
  return path.endsWith('\\') || path.endsWith('/') ? path : path + '\\';
}

// The first preferred IPv4 unicast address of an adapter that can send, in the system's order.
QString getLocalIPAddress() {
  for (const auto& adapter : platform::host().networkAdapters()) {
    if (adapter.loopback || adapter.receiveOnly) continue;
    for (const auto& address : adapter.addresses) {
      if (address.ipv4 && address.preferred) return QString::fromStdString(address.address);
    }
  }
  return {};
}

QString getSpecialFolder(int csidl) {
  return qtext(platform::host().specialFolderPath(csidl).value_or(std::wstring()));
}

QString getCommonDocumentsFolder() {
  return getSpecialFolder(kCsidlCommonDocuments);
}

QString getSettingsFolder() {
  return includeTrailingPathDelimiter(getCommonDocumentsFolder()) + kSettingsSubFolder;
}

// A path longer than the buffer is reported by its length only; it is treated as no path,
// since a cut path would name some other folder.
QString getProgramFolder() {
  return extractFilePath(qtext(platform::host().ownExecutablePath()));
}

QString getTempFolder() {
  std::wstring path;
  std::uint32_t length = platform::host().tempPath(kMaxPath, path);
  if (length == 0 || length > kMaxPath) return {};
  return qtext(path.substr(0, length));
}
