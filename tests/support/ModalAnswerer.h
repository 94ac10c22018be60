#pragma once
// Answers the real message boxes a window test provokes: while alive, every message box that
// becomes the active modal window is recorded and answered with the next queued button (OK or
// Yes-like default when the queue is empty). Other modal dialogs are handed to onDialog, or
// closed when it is not set.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>

struct SeenBox {
  QMessageBox::Icon icon;
  QString title, text, informativeText;
  Qt::TextFormat format = Qt::AutoText;
};

class ModalAnswerer : public QObject {
 public:
  explicit ModalAnswerer(std::deque<QMessageBox::StandardButton> answers = {})
      : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer_.start(10);
  }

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
    seen.push_back(
        {box->icon(), box->windowTitle(), box->text(), box->informativeText(), box->textFormat()});
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    if (!answers_.empty()) {
      button = answers_.front();
      answers_.pop_front();
    }
    QAbstractButton* target = button != QMessageBox::NoButton ? box->button(button) : nullptr;
    if (!target) target = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
    target->click();
  }

  std::deque<QMessageBox::StandardButton> answers_;
  QTimer timer_;
};
