#include "database/ConnectionFile.h"

#include <QtGlobal>
#include <utility>

#include "secrets/SecretsFile.h"

namespace {

const QString kDescription = QStringLiteral("The database connection file");
const QString kGroup = QStringLiteral("Connection");

// Key name and member of each value, in the file's order.
const SecretField<ConnectionFile> kValues[] = {
    {"Signature", &ConnectionFile::signature},
    {"EncryptionPassword", &ConnectionFile::encryptionPassword},
    {"LoginUser", &ConnectionFile::loginUser},
    {"LoginPassword", &ConnectionFile::loginPassword},
    {"RootCertificate", &ConnectionFile::rootCertificate},
    {"ClientCertificate", &ConnectionFile::clientCertificate},
    {"ClientKey", &ConnectionFile::clientKey},
};
constexpr int kRequiredValues = 4;  // the four secrets; an empty one is still a value

}  // namespace

ConnectionFile ConnectionFile::load() {
  return load(secretsFilePath<ConnectionFileError>(SecretFile::DatabaseConnection, kDescription));
}

ConnectionFile ConnectionFile::load(const QString& path) {
  return loadSecretsFile<ConnectionFile, ConnectionFileError>(path, kDescription, kGroup, kValues,
                                                              kRequiredValues);
}

ConnectionFile ConnectionFile::readSecrets(std::istream& in) {
  return readSecretLines<ConnectionFile, ConnectionFileError>(in, kValues, kRequiredValues);
}

void ConnectionFile::save(const QString& path) const {
  saveSecretsFile<ConnectionFile, ConnectionFileError>(*this, path, kDescription, kGroup, kValues);
}
