#pragma once
// The sign-in window of the cloud contacts components. The sign-in itself happens in the user's
// own browser (services refuse sign-ins inside embedded browsers, and the program never sees the
// password); this window sends the browser to the sign-in page, says so, offers the address to
// copy and a Cancel, and closes itself when the component's sign-in has ended.
#include <QDialog>
#include <QUrl>

class TCloudContacts;

class TfrmAuthorize : public QDialog {
  Q_OBJECT
 public:
  TfrmAuthorize(const QUrl& address, TCloudContacts& component, QWidget* parent = nullptr);

  QUrl SignInAddress() const { return FAddress; }

 private:
  QUrl FAddress;
};
