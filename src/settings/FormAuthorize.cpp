#include "settings/FormAuthorize.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cloudcontacts/CloudContacts.h"

#ifdef RL_HAVE_WEBENGINE
#include <QWebEngineView>
#endif

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

QWidget* SignInPage(const QUrl& address, QWidget* parent) {
#ifdef RL_HAVE_WEBENGINE
  auto* browser = new QWebEngineView(parent);
  browser->setObjectName(QStringLiteral("wbSignIn"));
  browser->load(address);
  return browser;
#else
  Q_UNUSED(address);
  auto* notice = new QLabel(
      QStringLiteral("The sign-in page cannot be shown: this installation of Ringlark 5 Control "
                     "Center was built without an embedded browser (Qt WebEngine)."),
      parent);
  notice->setObjectName(QStringLiteral("lblNoBrowser"));
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignCenter);
  return notice;
#endif
}

}  // namespace

TfrmAuthorize::TfrmAuthorize(const QUrl& address, TCloudContacts& component, QWidget* parent)
    : QDialog(parent), FAddress(address) {
  setWindowTitle(QStringLiteral("Authorize"));
  resize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SignInPage(address, this));
  connect(&component, &TCloudContacts::SignInEnded, this, &QDialog::accept);
}
