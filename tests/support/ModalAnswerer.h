#pragma once
// Answers the message boxes a window test provokes: while alive, every box is recorded and
// answered with the next queued button (the box's default when the queue is empty). The
// program's own boxes reach it through the message box hook, the moment they would show; boxes
// Qt makes itself (a file dialog's question) are found as the active modal window. Other modal
// dialogs are handed to onDialog, or closed when it is not set.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>

#include "widgets/MessageBoxes.h"

struct SeenBox {
  QMessageBox::Icon icon;
  QString title, text, informativeText;
  Qt::TextFormat format = Qt::AutoText;
  bool hourglass = false;              // the wait cursor was set when the box came
  QList<const QWidget*> windowsShown;  // the visible windows beneath it, to compare only
  QImage iconImage;                    // a picture of its own in place of a standard icon
  QString detailedText;                // an error report's
};

class ModalAnswerer : public QObject {
 public:
  explicit ModalAnswerer(std::deque<QMessageBox::StandardButton> answers = {})
      : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer_.start(10);
    setMessageBoxHook([this](QMessageBox& box) { return box.standardButton(record(box)); });
  }
  ~ModalAnswerer() override { setMessageBoxHook({}); }
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  QList<SeenBox> seen;
  std::function<void(QWidget*)> onDialog;  // for modal windows that are not message boxes

  QStringList texts() const {
    QStringList result;
    for (const auto& box : seen) result << box.text;
    return result;
  }

 private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      if (onDialog)
        onDialog(modal);
      else
        modal->close();  // an unexpected dialog must not hang the test
      return;
    }
    record(*box)->click();
  }

  // Notes the box and picks the button that answers it.
  QAbstractButton* record(QMessageBox& box) {
    QList<const QWidget*> windows;
    for (const QWidget* window : QApplication::topLevelWidgets())
      if (window != &box && window->isVisible()) windows << window;
    seen.push_back({box.icon(), box.windowTitle(), box.text(), box.informativeText(),
                    box.textFormat(), QApplication::overrideCursor() != nullptr, windows,
                    box.icon() == QMessageBox::NoIcon ? box.iconPixmap().toImage() : QImage(),
                    box.detailedText()});
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    if (!answers_.empty()) {
      button = answers_.front();
      answers_.pop_front();
    }
    QAbstractButton* target = button != QMessageBox::NoButton ? box.button(button) : nullptr;
    if (!target) target = box.defaultButton() ? box.defaultButton() : box.buttons().value(0);
    return target;
  }

  std::deque<QMessageBox::StandardButton> answers_;
  QTimer timer_;
};
