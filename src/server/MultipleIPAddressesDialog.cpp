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

#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/Glyphs.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"

namespace {

constexpr int kClientWidth = 474, kClientHeight = 215;
constexpr int kTitleBarAllowance = 40;  // the frame is not known before the first show

// The radio buttons in a scroll area that shows them all at their full height, unless the
// window would then not fit on the screen.
QScrollArea* newChoiceList(const QStringList& addresses, QButtonGroup* group, QWidget* parent) {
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
  auto* scroll = newNamed<QScrollArea>("sbxIPAddresses", parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(list);
  scroll->setMinimumHeight(list->sizeHint().height());
  return scroll;
}

int availableHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().height() - kTitleBarAllowance : kClientHeight;
}

}  // namespace

MultipleIPAddressesDialog::MultipleIPAddressesDialog(const QStringList& addresses,
                                                     const QString& current, QWidget* parent)
    : QDialog(parent),
      m_ipAddressesGroup(
          new QGroupBox(QStringLiteral("Please select the IP Address to use:"), this)),
      m_buttons(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("Multiple IP Addresses"));
  m_ipAddressesGroup->setObjectName(QStringLiteral("grpIPAddresses"));
  auto* image = newNamed<QLabel>("Image1", this);
  image->setAccessibleName(QStringLiteral("Ringlark 5"));
  image->setPixmap(
      productIconPixmap(64).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* heading = newNamed<QLabel>(
      "RzLabel1", QStringLiteral("Multiple IP Addresses have been detected."), this);
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
  QScrollArea* list = newChoiceList(addresses, m_buttons, m_ipAddressesGroup);
  (new QVBoxLayout(m_ipAddressesGroup))->addWidget(list);
  auto* m_closeButton = newNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
  m_closeButton->setDefault(true);  // Enter takes the chosen address, whatever Tab visits first
  auto* m_helpButton = newNamed<QPushButton>("btnHelp", QStringLiteral("Help"), this);
  connect(m_helpButton, &QPushButton::clicked, this,
          reported(this, [] { showHelpTopic(QStringLiteral("Scan-IP-Addresses")); }));

  auto* top = new QHBoxLayout;
  top->addWidget(image, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  right->addWidget(heading);
  right->addWidget(m_ipAddressesGroup, 1);
  top->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_helpButton);
  buttons->addWidget(m_closeButton);
  chainTabOrder({m_helpButton, m_closeButton});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  fitToChoices(list);
  selectCurrent(current, list);
}

void MultipleIPAddressesDialog::selectCurrent(const QString& current, QScrollArea* list) {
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
void MultipleIPAddressesDialog::fitToChoices(QScrollArea* list) {
  const int wanted = sizeHint().height();
  const int room = availableHeight();
  if (wanted > room) list->setMinimumHeight(std::max(0, list->minimumHeight() - (wanted - room)));
  setFixedSize(kClientWidth, std::max(kClientHeight, std::min(wanted, room)));
}

QString MultipleIPAddressesDialog::selectedAddress() const {
  QAbstractButton* checked = m_buttons->checkedButton();
  return checked ? checked->text() : QString();
}
