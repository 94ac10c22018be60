#pragma once
// The sign-in window of the cloud contacts components. The sign-in itself happens in the user's
// own browser (services refuse sign-ins inside embedded browsers, and the program never sees the
// password); this window sends the browser to the sign-in page, says so, offers the address to
// copy and a Cancel, and closes itself when the component's sign-in has ended.
#include <QDialog>
#include <QUrl>

class CloudContacts;

class AuthorizeDialog : public QDialog {
  Q_OBJECT
 public:
  AuthorizeDialog(const QUrl& address, CloudContacts& component, QWidget* parent = nullptr);

  QUrl signInAddress() const { return m_address; }

 private:
  QUrl m_address;
};
