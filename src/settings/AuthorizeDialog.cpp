#include "settings/AuthorizeDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cloudcontacts/CloudContacts.h"
#include "widgets/NamedWidget.h"

#ifdef Q_OS_WIN
#include "platform/OsError.h"
#include "platform/WindowsHost.h"
#else
#include <QDesktopServices>
#endif

namespace {

constexpr int kWidth = 560;

// Opens the address in the system's web browser; empty when it did, otherwise why not.
QString openInBrowser(const QUrl& address) {
#ifdef Q_OS_WIN
  // Through the desktop's shell: web content never runs with this program's elevation.
  const std::uint32_t code =
      platform::host().openAsDesktopUser(address.toString(QUrl::FullyEncoded).toStdWString());
  return code == 0 ? QString() : QString::fromStdString(platform::windowsErrorText(code));
#else
  return QDesktopServices::openUrl(address)
             ? QString()
             : QStringLiteral("the desktop has no web browser for it");
#endif
}

QLabel* plainLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = newNamed<QLabel>(name, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(text);
  return label;
}

QString signInExplanation(const QString& service, const QString& failure) {
  const QString rest = QStringLiteral(
      "Sign in there and allow Contacts Sync to use your contacts. This window closes by itself "
      "when the sign-in is complete.");
  if (failure.isEmpty()) {
    return QStringLiteral("The sign-in to %1 continues in your web browser. ").arg(service) + rest;
  }
  return QStringLiteral(
             "No web browser could be opened for the sign-in to %1 (%2). Open the "
             "address below in a web browser. ")
             .arg(service, failure) +
         rest;
}

}  // namespace

AuthorizeDialog::AuthorizeDialog(const QUrl& address, CloudContacts& component, QWidget* parent)
    : QDialog(parent), m_address(address) {
  setWindowTitle(QStringLiteral("Authorize"));
  const QString text = address.toString(QUrl::FullyEncoded);
  const QString failure = openInBrowser(address);
  auto* explanation =
      plainLabel("lblSignIn", signInExplanation(component.service().name, failure), this);
  auto* addressLabel =
      plainLabel("lblAddress",
                 failure.isEmpty() ? QStringLiteral("If no browser opened, copy this address "
                                                    "into one:")
                                   : QStringLiteral("Address of the sign-in page:"),
                 this);
  auto* addressEdit = newNamed<QLineEdit>("edtAddress", text, this);
  addressEdit->setReadOnly(true);
  addressEdit->setCursorPosition(0);
  auto* copyButton = newNamed<QPushButton>("btnCopy", QStringLiteral("Copy Address"), this);
  connect(copyButton, &QPushButton::clicked, this,
          [text] { QApplication::clipboard()->setText(text); });
  auto* m_cancelButton = newNamed<QPushButton>("btnCancel", QStringLiteral("Cancel"), this);
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(addressEdit, 1);
  addressRow->addWidget(copyButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explanation);
  layout->addWidget(addressLabel);
  layout->addLayout(addressRow);
  layout->addLayout(buttons);
  setMinimumWidth(kWidth);
  adjustSize();
  connect(&component, &CloudContacts::signInEnded, this, &QDialog::accept);
}
