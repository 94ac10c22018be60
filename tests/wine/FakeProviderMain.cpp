// The fake contacts provider as a program of its own, for the Wine window test: registers the
// client, prints the endpoints file, the applications file, the cipher key the applications are
// enciphered under and the token section, one a line, then serves until it is ended.
#include <QCoreApplication>
#include <QTextStream>

#include "cloudcontacts/ContactsApplications.h"
#include "cloudcontacts/ContactsServices.h"
#include "support/FakeContactsProvider.h"
#include "support/TestMachine.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  TestMachine machine;  // the routines that write the files ask a Windows host
  FakeContactsProvider provider;
  provider.install();
  QTextStream(stdout) << qEnvironmentVariable(kContactsEndpointsVariable) << '\n'
                      << qEnvironmentVariable(kContactsApplicationsVariable) << '\n'
                      << FakeContactsProvider::kCipherKey << '\n'
                      << contactsServices().at(0).tokenSection << Qt::endl;
  return application.exec();
}
