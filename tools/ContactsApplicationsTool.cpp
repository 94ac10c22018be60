// Writes the installation's contacts applications file for the setup.
//   contactsapplications write FILE [--outlook-redirect ADDRESS]
// Standard input holds four lines: the key and the secret of the application registered with
// Google, then those of the application registered with Microsoft. They arrive there, not as
// arguments, so no process list shows them. Each is enciphered with encryptString under the
// installation's key (RINGLARK_CIPHER_KEY or RINGLARK_CIPHER_KEY_FILE). ADDRESS is the redirect
// address registered for the Microsoft Outlook application.
#include <iostream>
#include <string>

#include "cloudcontacts/ContactsApplications.h"

namespace {

int usage() {
  std::cerr << "usage: contactsapplications write FILE [--outlook-redirect ADDRESS]\n"
               "  standard input: Google key, Google secret, Microsoft key, Microsoft secret\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool withRedirect = argc == 5 && std::string(argv[3]) == "--outlook-redirect";
  if ((argc != 3 && !withRedirect) || std::string(argv[1]) != "write") return usage();
  try {
    ContactsApplications file = ContactsApplications::readSecrets(std::cin);
    if (withRedirect) file.microsoftOutlookRedirectAddress = QString::fromLocal8Bit(argv[4]);
    file.save(QString::fromLocal8Bit(argv[2]));
  } catch (const std::exception& error) {
    std::cerr << "contactsapplications: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
