#include "database/ConnectionFile.h"

#include <QtGlobal>
#include <utility>

#include "common/SecretsFile.h"

namespace {

const QString kDescription = QStringLiteral("The database connection file");
const QString kGroup = QStringLiteral("Connection");

// Key name and member of each value, in the file's order.
const SecretField<ConnectionFile> kValues[] = {
    {"Signature", &ConnectionFile::Signature},
    {"EncryptionPassword", &ConnectionFile::EncryptionPassword},
    {"LoginUser", &ConnectionFile::LoginUser},
    {"LoginPassword", &ConnectionFile::LoginPassword},
    {"RootCertificate", &ConnectionFile::RootCertificate},
    {"ClientCertificate", &ConnectionFile::ClientCertificate},
    {"ClientKey", &ConnectionFile::ClientKey},
};
constexpr int kRequiredValues = 4;  // the four secrets; an empty one is still a value

}  // namespace

ConnectionFile ConnectionFile::Load() {
  return Load(SecretsFilePath<ConnectionFileError>(SecretFile::DatabaseConnection, kDescription));
}

ConnectionFile ConnectionFile::Load(const QString& path) {
  return LoadSecretsFile<ConnectionFile, ConnectionFileError>(path, kDescription, kGroup, kValues,
                                                              kRequiredValues);
}

ConnectionFile ConnectionFile::ReadSecrets(std::istream& in) {
  return ReadSecretLines<ConnectionFile, ConnectionFileError>(in, kValues, kRequiredValues);
}

void ConnectionFile::Save(const QString& path) const {
  SaveSecretsFile<ConnectionFile, ConnectionFileError>(*this, path, kDescription, kGroup, kValues);
}
