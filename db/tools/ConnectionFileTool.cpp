// Writes the installation's database connection file for the server's setup scripts.
//   connectionfile write FILE [--root-certificate PATH] [--client-certificate PATH]
//                             [--client-key PATH]
// Standard input holds four lines: the signature, the encryption password, the login user and
// the login password. They arrive there, not as arguments, so no process list shows them. Each
// is enciphered with encryptString under the installation's key (RINGLARK_CIPHER_KEY or
// RINGLARK_CIPHER_KEY_FILE).
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "database/ConnectionFile.h"

namespace {

int usage() {
  std::cerr << "usage: connectionfile write FILE [--root-certificate PATH] "
               "[--client-certificate PATH] [--client-key PATH]\n"
               "  standard input: signature, encryption password, login user, login password\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0 || std::string(argv[1]) != "write") return usage();
  std::map<std::string, QString> files = {
      {"--root-certificate", {}}, {"--client-certificate", {}}, {"--client-key", {}}};
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!files.count(argv[i])) return usage();
    files[argv[i]] = QString::fromLocal8Bit(argv[i + 1]);
  }
  try {
    ConnectionFile file = ConnectionFile::readSecrets(std::cin);
    file.rootCertificate = files["--root-certificate"];
    file.clientCertificate = files["--client-certificate"];
    file.clientKey = files["--client-key"];
    file.save(QString::fromLocal8Bit(argv[2]));
  } catch (const std::exception& error) {
    std::cerr << "connectionfile: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
