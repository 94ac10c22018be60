#include "server/MultipleIPAddressesDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Globals.h"
#include "widgets/DialogButtons.h"
#include "widgets/Glyphs.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/WindowPlacement.h"

namespace {

constexpr int kClientWidth = 474, kClientHeight = 215;
constexpr int kTitleBarAllowance = 40;  // the frame is not known before the first show

// The radio buttons in a scroll area that shows them all at their full height, unless the
// window would then not fit on the screen.
QScrollArea* NewChoiceList(const QStringList& addresses, QButtonGroup* group, QWidget* parent) {
  auto* list = new QWidget;
  auto* choices = new QVBoxLayout(list);
  choices->setContentsMargins(0, 0, 0, 0);
  for (const QString& address : addresses) {
    auto* button = new QRadioButton(address, list);
    button->setAccessibleName(address);
    group->addButton(button);
    choices->addWidget(button);
  }
  choices->addStretch();
  auto* scroll = NewNamed<QScrollArea>("sbxIPAddresses", parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  scroll->setMinimumHeight(list->sizeHint().height());
  return scroll;
}

int AvailableHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().height() - kTitleBarAllowance : kClientHeight;
}

}  // namespace

MultipleIPAddressesDialog::MultipleIPAddressesDialog(const QStringList& addresses,
                                                     const QString& current, QWidget* parent)
    : QDialog(parent),
      grpIPAddresses(new QGroupBox(QStringLiteral("Please select the IP Address to use:"), this)),
      m_buttons(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("Multiple IP Addresses"));
  grpIPAddresses->setObjectName(QStringLiteral("grpIPAddresses"));
  auto* image = NewNamed<QLabel>("Image1", this);
  image->setPixmap(
      ProductIconPixmap(64).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* heading = NewNamed<QLabel>(
      "RzLabel1", QStringLiteral("Multiple IP Addresses have been detected."), this);
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
  QScrollArea* list = NewChoiceList(addresses, m_buttons, grpIPAddresses);
  (new QVBoxLayout(grpIPAddresses))->addWidget(list);
  auto* btnClose = NewNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  btnClose->setDefault(true);  // Enter takes the chosen address, whatever Tab visits first
  auto* btnHelp = NewNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);
  connect(btnHelp, &QPushButton::clicked, this,
          Reported(this, [] { ShowHelpTopic(QStringLiteral("Scan-IP-Addresses")); }));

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
  SetTabOrder({btnHelp, btnClose});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  FitToChoices(list);
  SelectCurrent(current, list);
  CentreOnMainWindow(this);
}

void MultipleIPAddressesDialog::SelectCurrent(const QString& current, QScrollArea* list) {
  const QList<QAbstractButton*> choices = m_buttons->buttons();
  if (choices.isEmpty()) return;
  auto listed = std::find_if(choices.begin(), choices.end(), [&](QAbstractButton* choice) {
    return choice->text() == current.trimmed();
  });
  QAbstractButton* chosen = listed != choices.end() ? *listed : choices.first();
  chosen->setChecked(true);
  chosen->setFocus();
  connect(m_buttons, &QButtonGroup::buttonToggled, list, [list](QAbstractButton* choice, bool on) {
    if (on) list->ensureWidgetVisible(choice);
  });
}

// The product's size, taller when the addresses need it, and never taller than the screen: there
// the list scrolls.
void MultipleIPAddressesDialog::FitToChoices(QScrollArea* list) {
  const int wanted = sizeHint().height();
  const int room = AvailableHeight();
  if (wanted > room) list->setMinimumHeight(std::max(0, list->minimumHeight() - (wanted - room)));
  setFixedSize(kClientWidth, std::max(kClientHeight, std::min(wanted, room)));
}

QString MultipleIPAddressesDialog::SelectedAddress() const {
  QAbstractButton* checked = m_buttons->checkedButton();
  return checked ? checked->text() : QString();
}
