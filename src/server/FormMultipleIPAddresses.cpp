#include "server/FormMultipleIPAddresses.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Glyphs.h"
#include "common/Globals.h"

TfrmMultipleIPAddresses::TfrmMultipleIPAddresses(const QStringList& addresses, QWidget* parent)
    : QDialog(parent), grpIPAddresses(new QGroupBox(QStringLiteral("Please select the IP Address to use:"), this)),
      FButtons(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("Multiple IP Addresses"));
  setFixedSize(474, 215);
  grpIPAddresses->setObjectName(QStringLiteral("grpIPAddresses"));
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setPixmap(ProductIconPixmap(64).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* heading = new QLabel(QStringLiteral("Multiple IP Addresses have been detected."), this);
  heading->setObjectName(QStringLiteral("RzLabel1"));
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
  auto* choices = new QVBoxLayout(grpIPAddresses);
  for (const QString& address : addresses) {
    auto* button = new QRadioButton(address, grpIPAddresses);
    FButtons->addButton(button);
    choices->addWidget(button);
  }
  if (!FButtons->buttons().isEmpty()) FButtons->buttons().first()->setChecked(true);
  auto* btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  auto* btnHelp = new QPushButton(QStringLiteral("Help"), this);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("Scan-IP-Addresses")); });

  auto* top = new QHBoxLayout;
  top->addWidget(image, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  right->addWidget(heading);
  right->addWidget(grpIPAddresses, 1);
  top->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnHelp);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
}

QString TfrmMultipleIPAddresses::SelectedAddress() const {
  QAbstractButton* checked = FButtons->checkedButton();
  return checked ? checked->text() : QString();
}
