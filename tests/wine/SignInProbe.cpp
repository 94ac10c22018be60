// The contacts sign-in of the Windows build, run under Wine by the Wine window test: the Google
// Contacts component with the installation's registered application signs in through the user's
// browser (through the desktop's shell, as Authorize does) and stores its tokens sealed in
// ContactsSync.ini, exactly as the Contacts Sync dialog drives it. The dashboard keeps the
// Contacts Sync page hidden, so no window of the program leads there.
//   signinprobe.exe   exit 0 with the tokens stored; 1 with the reason on standard error
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <memory>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/ContactsApplications.h"
#include "platform/win32/Win32Host.h"
#include "secrets/Cipher.h"
#include "system/SystemRoutines.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTextStream err(stderr);
  platform::setHost(std::make_unique<platform::Win32Host>());
  try {
    QDir().mkpath(nativeFileName(getSettingsFolder()));
    const ContactsService service = contactsServices().at(0);
    const ContactsApplications registered = ContactsApplications::load();
    CloudContacts contacts(service);
    contacts.setApp(decryptString(registered.googleKey), decryptString(registered.googleSecret));
    contacts.setPersistTokens(getSettingsFolder() + QStringLiteral("\\ContactsSync.ini"),
                              service.tokenSection);
    contacts.setSignInWindow([&err](CloudContacts& component, const QUrl& address) {
      const std::uint32_t code =
          platform::host().openAsDesktopUser(address.toString(QUrl::FullyEncoded).toStdWString());
      if (code != 0) err << "The desktop's shell refused the sign-in address: " << code << Qt::endl;
      QEventLoop window;
      QObject::connect(&component, &CloudContacts::signInEnded, &window, &QEventLoop::quit);
      QTimer::singleShot(60000, &window, &QEventLoop::quit);  // as a user gives up
      window.exec();
    });
    bool received = false;
    QObject::connect(&contacts, &CloudContacts::receivedAccessToken, [&] { received = true; });
    contacts.doAuth();
    if (!received) {
      err << "The sign-in ended without tokens." << Qt::endl;
      return 1;
    }
    contacts.saveTokens();
    QTextStream(stdout) << "Signed in to " << service.name << "; tokens stored." << Qt::endl;
    return 0;
  } catch (const std::exception& error) {
    err << error.what() << Qt::endl;
    return 1;
  }
}
