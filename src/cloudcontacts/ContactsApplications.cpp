#include "cloudcontacts/ContactsApplications.h"

#include <QtGlobal>
#include <iterator>
#include <utility>

#include "common/SecretsFile.h"

namespace {

const QString kDescription = QStringLiteral("The contacts applications file");
const QString kGroup = QStringLiteral("Applications");

// Key name and member of each value, in the file's order.
const SecretField<TContactsApplications> kValues[] = {
    {"GoogleKey", &TContactsApplications::GoogleKey},
    {"GoogleSecret", &TContactsApplications::GoogleSecret},
    {"MicrosoftKey", &TContactsApplications::MicrosoftKey},
    {"MicrosoftSecret", &TContactsApplications::MicrosoftSecret},
    {"MicrosoftOutlookRedirectAddress", &TContactsApplications::MicrosoftOutlookRedirectAddress},
};
constexpr int kRequiredValues = 4;  // the keys and secrets; an empty one is still a value

}  // namespace

const QString& TContactsApplications::Key(TApplication application) const {
  return application == TApplication::Google ? GoogleKey : MicrosoftKey;
}

const QString& TContactsApplications::Secret(TApplication application) const {
  return application == TApplication::Google ? GoogleSecret : MicrosoftSecret;
}

TContactsApplications TContactsApplications::Load() {
  const QString path = SecretFilePath(SecretFile::ContactsApplications);
  if (SecretFileNotSetUp(SecretFile::ContactsApplications, path)) {
    throw EContactsApplicationsError(
        QStringLiteral(
            "Contacts Sync cannot sign in yet: no contacts applications file has been set up for "
            "this installation. Register an application with Google or with Microsoft, then write "
            "its key and secret with \"%1\"%2 (or name another owner-only file, written with "
            "\"contactsapplications write FILE\", in the environment variable %3). The README "
            "describes the steps.")
            .arg(SecretFileSetupCommand(SecretFile::ContactsApplications),
                 path.isEmpty() ? QString() : QStringLiteral(" into ") + path,
                 QString::fromLatin1(kContactsApplicationsVariable)));
  }
  return Load(path);
}

TContactsApplications TContactsApplications::Load(const QString& path) {
  return LoadSecretsFile<TContactsApplications, EContactsApplicationsError>(
      path, kDescription, kGroup, kValues, kRequiredValues);
}

TContactsApplications TContactsApplications::ReadSecrets(std::istream& in) {
  return ReadSecretLines<TContactsApplications, EContactsApplicationsError>(in, kValues,
                                                                            kRequiredValues);
}

void TContactsApplications::Save(const QString& path) const {
  SaveSecretsFile<TContactsApplications, EContactsApplicationsError>(*this, path, kDescription,
                                                                     kGroup, kValues);
}
