#include "cloudcontacts/ContactsApplications.h"

#include <QtGlobal>
#include <iterator>
#include <utility>

#include "secrets/SecretsFile.h"

namespace {

const QString kDescription = QStringLiteral("The contacts applications file");
const QString kGroup = QStringLiteral("Applications");

// Key name and member of each value, in the file's order.
const SecretField<ContactsApplications> kValues[] = {
    {"GoogleKey", &ContactsApplications::googleKey},
    {"GoogleSecret", &ContactsApplications::googleSecret},
    {"MicrosoftKey", &ContactsApplications::microsoftKey},
    {"MicrosoftSecret", &ContactsApplications::microsoftSecret},
    {"MicrosoftOutlookRedirectAddress", &ContactsApplications::microsoftOutlookRedirectAddress},
};
constexpr int kRequiredValues = 4;  // the keys and secrets; an empty one is still a value

}  // namespace

const QString& ContactsApplications::key(ContactsProvider application) const {
  return application == ContactsProvider::Google ? googleKey : microsoftKey;
}

const QString& ContactsApplications::secret(ContactsProvider application) const {
  return application == ContactsProvider::Google ? googleSecret : microsoftSecret;
}

ContactsApplications ContactsApplications::load() {
  const QString path = secretFilePath(SecretFile::ContactsApplications);
  if (secretFileNotSetUp(SecretFile::ContactsApplications, path)) {
    throw ContactsApplicationsError(
        QStringLiteral(
            "Contacts Sync cannot sign in yet: no contacts applications file has been set up for "
            "this installation. Register an application with Google or with Microsoft, then write "
            "its key and secret with \"%1\"%2 (or name another owner-only file, written with "
            "\"contactsapplications write FILE\", in the environment variable %3). The README "
            "describes the steps.")
            .arg(secretFileSetupCommand(SecretFile::ContactsApplications),
                 path.isEmpty() ? QString() : QStringLiteral(" into ") + shownSecretFilePath(path),
                 QString::fromLatin1(kContactsApplicationsVariable)));
  }
  return load(path);
}

ContactsApplications ContactsApplications::load(const QString& path) {
  return loadSecretsFile<ContactsApplications, ContactsApplicationsError>(
      path, kDescription, kGroup, kValues, kRequiredValues);
}

ContactsApplications ContactsApplications::readSecrets(std::istream& in) {
  return readSecretLines<ContactsApplications, ContactsApplicationsError>(in, kValues,
                                                                          kRequiredValues);
}

void ContactsApplications::save(const QString& path) const {
  saveSecretsFile<ContactsApplications, ContactsApplicationsError>(*this, path, kDescription,
                                                                   kGroup, kValues);
}
