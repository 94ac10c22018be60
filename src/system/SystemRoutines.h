#pragma once
// Free-standing routines through which the windows reach Windows (via the platform seam). The
// shell and firewall routines are written on wide strings without Qt (ShellRoutines.h,
// FirewallRules.h); the overloads here take the windows' Qt strings.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "system/FirewallRules.h"
#include "system/ShellRoutines.h"
#include "system/WideText.h"

// CSIDL of the all-users documents folder.
constexpr int kCsidlCommonDocuments = 46;

QString getLocalIPAddress();
QString getSpecialFolder(int csidl);
QString getCommonDocumentsFolder();
QString getSettingsFolder();
QString getTempFolder();
// The folder of the running program, with its trailing backslash.
QString getProgramFolder();
inline QString getFileVersion(const QString& fileName) {
  return qtext(getFileVersion(wide(fileName)));
}
inline void runElevated(const QString& program, const QString& parameters) {
  runElevated(wide(program), wide(parameters));
}

// Files the program opens itself: the native name of a Windows path, and whether it exists.
QString nativeFileName(const QString& windowsPath);
bool fileExists(const QString& windowsPath);
// The folder part of a Windows path, with its trailing backslash ("C:\a\b.exe" -> "C:\a\").
QString extractFilePath(const QString& windowsPath);
// Four decimal numbers from 0 to 255 apart by dots ("192.168.1.20"), nothing else.
bool isDottedIPv4Address(const QString& text);
// The IPv4 addresses the resolver gives for the computer's own host name, in its order.
QStringList getHostIPv4Addresses();

// Creates a folder with its missing parents. Failures are left to the first write into it,
// which reports them with the system's message.
void forceDirectories(const QString& windowsPath);

// Appends a backslash unless the path already ends with a separator.
QString includeTrailingPathDelimiter(const QString& path);

inline void addFirewallRule(const FirewallRuleKind& kind, const QString& name,
                            const QString& description, const QString& path, std::int32_t port) {
  addFirewallRule(kind, wide(name), wide(description), wide(path), port);
}
inline void removeFirewallRule(const QString& name) {
  removeFirewallRule(wide(name));
}
