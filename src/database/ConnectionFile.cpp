#include "database/ConnectionFile.h"

#include <QtGlobal>
#include <utility>

#include "common/SecretsFile.h"

namespace {

const QString kDescription = QStringLiteral("The database connection file");
const QString kGroup = QStringLiteral("Connection");

// Key name and member of each value, in the file's order.
const SecretField<TConnectionFile> kValues[] = {
    {"Signature", &TConnectionFile::Signature},
    {"EncryptionPassword", &TConnectionFile::EncryptionPassword},
    {"LoginUser", &TConnectionFile::LoginUser},
    {"LoginPassword", &TConnectionFile::LoginPassword},
    {"RootCertificate", &TConnectionFile::RootCertificate},
    {"ClientCertificate", &TConnectionFile::ClientCertificate},
    {"ClientKey", &TConnectionFile::ClientKey},
};
constexpr int kRequiredValues = 4;  // the four secrets; an empty one is still a value

}  // namespace

TConnectionFile TConnectionFile::Load() {
  return Load(SecretsFilePath<EConnectionFileError>(SecretFile::DatabaseConnection, kDescription));
}

TConnectionFile TConnectionFile::Load(const QString& path) {
  return LoadSecretsFile<TConnectionFile, EConnectionFileError>(path, kDescription, kGroup, kValues,
                                                                kRequiredValues);
}

TConnectionFile TConnectionFile::ReadSecrets(std::istream& in) {
  return ReadSecretLines<TConnectionFile, EConnectionFileError>(in, kValues, kRequiredValues);
}

void TConnectionFile::Save(const QString& path) const {
  SaveSecretsFile<TConnectionFile, EConnectionFileError>(*this, path, kDescription, kGroup,
                                                         kValues);
}
