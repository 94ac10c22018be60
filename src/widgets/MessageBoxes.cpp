#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "widgets/OwnerWindow.h"

namespace {
MessageBoxHook& installedHook() {
  static MessageBoxHook hook;
  return hook;
}

int showBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QApplication::applicationName(), text, buttons, ownerWindow());
  return showMessageBox(box);
}
}  // namespace

int showMessageBox(QMessageBox& box) {
  return installedHook() ? installedHook()(box) : box.exec();
}

void setMessageBoxHook(MessageBoxHook hook) {
  installedHook() = std::move(hook);
}

void showError(const QString& text) {
  showBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

void showError(const QString& text, const QString& details) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                  ownerWindow());
  box.setInformativeText(details);
  showMessageBox(box);
}

void showInformation(const QString& text) {
  showBox(QMessageBox::Information, text, QMessageBox::Ok);
}

bool confirmYesNo(const QString& text) {
  return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

bool warnYesNo(const QString& text) {
  return showBox(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

QMessageBox::StandardButton warnYesNoCancel(const QString& text) {
  return QMessageBox::StandardButton(showBox(
      QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

namespace {
void showTaskBox(QMessageBox::Icon icon, const QString& title, const QString& instruction,
                 const QString& content, const QIcon& picture = {}) {
  QMessageBox box(icon, title, QStringLiteral("<b>%1</b>").arg(instruction.toHtmlEscaped()),
                  QMessageBox::Ok, ownerWindow());
  if (!picture.isNull()) {
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(picture.pixmap(QSize(size, size), box.devicePixelRatioF()));
  }
  box.setTextFormat(Qt::RichText);
  box.setInformativeText(content);
  box.setEscapeButton(QMessageBox::Ok);
  showMessageBox(box);
}
}  // namespace

void showTaskDialog(QMessageBox::Icon icon, const QString& title, const QString& instruction,
                    const QString& content) {
  showTaskBox(icon, title, instruction, content);
}

void showRightsTaskDialog(const QString& title, const QString& instruction,
                          const QString& content) {
  showTaskBox(QMessageBox::Warning, title, instruction, content,
              QApplication::style()->standardIcon(QStyle::SP_VistaShield));
}
