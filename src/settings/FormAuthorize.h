#pragma once
// The sign-in window of the cloud contacts components: the service's sign-in page in an embedded
// browser. It closes itself when the component's sign-in has ended.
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
