#include "widgets/MessageBoxes.h"

#include <QApplication>

#include "widgets/OwnerWindow.h"

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

int ShowBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QApplication::applicationName(), text, buttons, OwnerWindow());
  return ShowMessageBox(box);
}
}  // namespace

int ShowMessageBox(QMessageBox& box) {
  return Hook() ? Hook()(box) : box.exec();
}

void SetMessageBoxHook(MessageBoxHook hook) {
  Hook() = std::move(hook);
}

void ShowError(const QString& text) {
  ShowBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

void ShowError(const QString& text, const QString& details) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                  OwnerWindow());
  box.setInformativeText(details);
  ShowMessageBox(box);
}

void ShowInformation(const QString& text) {
  ShowBox(QMessageBox::Information, text, QMessageBox::Ok);
}

bool ConfirmYesNo(const QString& text) {
  return ShowBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

bool WarnYesNo(const QString& text) {
  return ShowBox(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

QMessageBox::StandardButton WarnYesNoCancel(const QString& text) {
  return QMessageBox::StandardButton(ShowBox(
      QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

void ShowTaskDialog(QMessageBox::Icon icon, const QString& title, const QString& instruction,
                    const QString& content) {
  QMessageBox box(icon, title, QStringLiteral("<b>%1</b>").arg(instruction.toHtmlEscaped()),
                  QMessageBox::Ok, OwnerWindow());
  box.setTextFormat(Qt::RichText);
  box.setInformativeText(content);
  box.setEscapeButton(QMessageBox::Ok);
  ShowMessageBox(box);
}
