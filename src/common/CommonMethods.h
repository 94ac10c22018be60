#pragma once
// Free-standing routines through which the windows reach Windows (via the platform seam).
#include <QString>
#include <QStringList>
#include <cstdint>

// CSIDL of the all-users documents folder.
constexpr int kCsidlCommonDocuments = 46;

QString GetLocalIPAddress();
QString GetSpecialFolder(int csidl);
QString GetCommonDocumentsFolder();
QString GetSettingsFolder();
QString GetTempFolder();
QString GetFileVersion(const QString& fileName);
void RunElevated(const QString& program, const QString& parameters);

// Files the program opens itself: the native name of a Windows path, and whether it exists.
QString NativeFileName(const QString& windowsPath);
bool FileExists(const QString& windowsPath);
// The folder part of a Windows path, with its trailing backslash ("C:\a\b.exe" -> "C:\a\").
QString ExtractFilePath(const QString& windowsPath);
// The IPv4 addresses the resolver gives for the computer's own host name, in its order.
QStringList GetHostIPv4Addresses();

// Creates a folder with its missing parents. Failures are left to the first write into it,
// which reports them with the system's message.
void ForceDirectories(const QString& windowsPath);

// Appends a backslash unless the path already ends with a separator.
QString IncludeTrailingPathDelimiter(const QString& path);

// Firewall rules; raise platform::OsError with the system's message on failure.
void AddInboundTCPRule(const QString& name, const QString& description, const QString& path,
                       std::int32_t port);
void AddInboundUDPRule(const QString& name, const QString& description, const QString& path,
                       std::int32_t port);
void AddOutboundTCPRule(const QString& name, const QString& description, const QString& path,
                        std::int32_t port);
void AddOutboundUDPRule(const QString& name, const QString& description, const QString& path,
                        std::int32_t port);
void RemoveFirewallRule(const QString& name);

// Enciphered values (Blowfish CBC under the installation's key, Base64).
QString DecryptString(const QString& enciphered);
QString EncryptString(const QString& plain);
