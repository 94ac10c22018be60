#pragma once
#include <QString>

// Enciphered values (Blowfish CBC under the installation's key, Base64).
QString decryptString(const QString& enciphered);
QString encryptString(const QString& plain);
