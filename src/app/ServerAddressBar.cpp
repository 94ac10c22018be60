#include "app/ServerAddressBar.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "server/MultipleIPAddressesDialog.h"
#include "settingsfiles/SettingKeys.h"
#include "settingsfiles/SettingsFiles.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/Reported.h"

namespace {
const QString kCaption = QStringLiteral("Server IP Address:  ");
}

ServerAddressBar::ServerAddressBar(QWidget* parent)
    : QLabel(QStringLiteral("Checking IP Address ... please wait"), parent) {
  setObjectName(QStringLiteral("pnlServerIPAddress"));
  setAlignment(Qt::AlignCenter);
  setStyleSheet(QStringLiteral("background: rgb(19,115,169); color: white; font-weight: bold;"));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleDescription(QStringLiteral("Press Enter to copy the address."));
}

void ServerAddressBar::load() {
  m_address = readSetting(keys::serverIPAddress);
  if (m_address.trimmed().isEmpty()) {
    m_address = getLocalIPAddress();
    m_displayAddress = m_address;
  } else if (chooseAddress()) {
    m_displayAddress = m_address + QStringLiteral(" (OVERRIDE)");
    SettingsFiles settings;
    settings.write(keys::serverIPAddress, m_address);
    settings.write(keys::configurationServerIPAddress, m_address);
    settings.save();
  } else {
    setText(kCaption + getLocalIPAddress());
    m_displayAddress = m_address;
  }
}

void ServerAddressBar::useDetected() {
  if (m_address.trimmed().isEmpty()) {
    try {
      m_address = getLocalIPAddress();
    } catch (...) {
      reportCurrentException(QStringLiteral("Detecting the server address"));
    }
  }
  if (m_displayAddress.isEmpty()) m_displayAddress = m_address;
}

bool ServerAddressBar::chooseAddress() {
  const QStringList addresses = getHostIPv4Addresses();
  if (addresses.size() < 2) return false;
  MultipleIPAddressesDialog chooser(addresses, m_address);
  runModalDialog(chooser);
  m_address = chooser.selectedAddress();
  return true;
}

void ServerAddressBar::showAddress() {
  repaint();
  QCoreApplication::processEvents();
  setText(kCaption + m_displayAddress);
}

void ServerAddressBar::copyAddress() {
  QString address = m_address;
  address.remove(QStringLiteral("(OVERRIDE)"), Qt::CaseInsensitive);
  QApplication::clipboard()->setText(address.trimmed());
  showInformation(
      QStringLiteral("The Server IP Address has been copied to the Windows clipboard."));
}

void ServerAddressBar::mouseDoubleClickEvent(QMouseEvent*) {
  reported(this, [this] { copyAddress(); })();
}

void ServerAddressBar::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
      event->matches(QKeySequence::Copy)) {
    reported(this, [this] { copyAddress(); })();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ServerAddressBar::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rect().adjusted(3, 3, -3, -3);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
