// Files of secrets the setup writes (contacts applications, database connection): written
// readable by their owner only, and refused when group or others may read them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <string>

#include "cloudcontacts/ContactsApplications.h"
#include "secrets/SecretsFile.h"
#include "support/TestMachine.h"

namespace {

ContactsApplications sample() {
  ContactsApplications applications;
  applications.googleKey = QStringLiteral("google-key");
  applications.googleSecret = QStringLiteral("google;secret=\"x\"");
  applications.microsoftKey = QStringLiteral("microsoft-key");
  applications.microsoftSecret = QStringLiteral("microsoft-secret");
  applications.microsoftOutlookRedirectAddress = QStringLiteral("http://localhost/");
  return applications;
}

mode_t mode(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 07777;
  return info.st_mode & 0777;
}

}  // namespace

TEST(SecretsFile, IsWrittenOwnerOnlyEvenOverAFileOthersMayRead) {
  QTemporaryDir folder;
  const QString path = folder.filePath("applications.ini");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("[Applications]\nGoogleKey=old\n");
  old.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  const mode_t mask = ::umask(0);  // the most generous creation mode
  sample().save(path);
  ::umask(mask);
  EXPECT_EQ(mode(path), mode_t(0600));
  EXPECT_FALSE(QFile::exists(path + ".new"));
  const ContactsApplications loaded = ContactsApplications::load(path);
  EXPECT_EQ(loaded.googleKey, sample().googleKey);
  EXPECT_EQ(loaded.googleSecret, sample().googleSecret);
  EXPECT_EQ(loaded.microsoftOutlookRedirectAddress, sample().microsoftOutlookRedirectAddress);
}

TEST(SecretsFile, IsRefusedWhenGroupOrOthersMayReadIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath("applications.ini");
  sample().save(path);
  for (const mode_t mode : {0600, 0400}) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    EXPECT_NO_THROW(ContactsApplications::load(path)) << std::oct << mode;
  }
  for (const mode_t mode : {0640, 0604, 0644}) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    try {
      ContactsApplications::load(path);
      ADD_FAILURE() << "loaded with mode " << std::oct << mode;
    } catch (const ContactsApplicationsError& error) {
      EXPECT_EQ(std::string(error.what()),
                "The contacts applications file " + path.toStdString() +
                    " may be read by group or others; make it readable by its owner only (mode "
                    "0600).");
    }
  }
}

TEST(SecretsFile, UnsetFileIsExplainedWithTheSteps) {
  qunsetenv(kContactsApplicationsVariable);
  try {
    ContactsApplications::load();
    ADD_FAILURE() << "loaded without a file";
  } catch (const ContactsApplicationsError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Register an application with Google or with Microsoft"),
              std::string::npos);
    EXPECT_NE(message.find("contactsapplications write FILE"), std::string::npos);
    EXPECT_NE(message.find(kContactsApplicationsVariable), std::string::npos);
  }
}

// On a machine, a file not set up yet is named as Windows names it, not by the folder that holds
// the simulated machine.
TEST(SecretsFile, AFileNotSetUpIsNamedAsWindowsNamesIt) {
  TestMachine machine;
  qunsetenv(kConnectionFileVariable);
  qunsetenv(kContactsApplicationsVariable);
  const struct {
    const char* file;
    std::function<void()> load;
  } cases[] = {
      {"connection.conf",
       [] {
         secretsFilePath<ContactsApplicationsError>(SecretFile::DatabaseConnection,
                                                    QStringLiteral("The database connection file"));
       }},
      {"contacts-applications.ini", [] { ContactsApplications::load(); }},
  };
  for (const auto& c : cases) {
    std::string message;
    try {
      c.load();
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_NE(
        message.find(std::string("C:\\ProgramData\\Norvalex Software\\Ringlark 5\\") + c.file),
        std::string::npos)
        << message;
    EXPECT_EQ(message.find(machine.folder().string()), std::string::npos) << message;
  }
}
