#pragma once
// The anchor of a window's figures: a bare widget with the same content, plain labels, buttons,
// lists, boxes and line edits with the texts, pictures, fonts, colours and styles of the window's
// visible ones, at the same places. What Qt itself takes to show and draw that much.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

// The visible widgets of the kind in the window, each with its copy placed and looking as it is.
template <class Kind, class Copy>
void copyEach(const QWidget& window, QWidget& bare, Copy copy, bool (*wanted)(const Kind&)) {
  for (const Kind* widget : window.findChildren<Kind*>()) {
    if (!widget->isVisibleTo(&window) || !wanted(*widget)) continue;
    QWidget* copied = copy(*widget, &bare);
    copied->setGeometry(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    copied->setFont(widget->font());
    copied->setPalette(widget->palette());
    copied->setAutoFillBackground(widget->autoFillBackground());
    copied->setStyleSheet(widget->styleSheet());
    copied->setEnabled(widget->isEnabled());
  }
}

template <class Kind, class Copy>
void copyEach(const QWidget& window, QWidget& bare, Copy copy) {
  copyEach<Kind>(window, bare, copy, [](const Kind&) { return true; });
}

// Panels: the widgets other than labels that fill their background.
inline bool isPanel(const QWidget& widget) {
  return widget.autoFillBackground() && !qobject_cast<const QLabel*>(&widget);
}

inline QWidget* copyOfList(const QListWidget& list, QWidget* parent) {
  auto* copy = new QListWidget(parent);
  copy->setIconSize(list.iconSize());
  copy->setWordWrap(list.wordWrap());
  copy->setHorizontalScrollBarPolicy(list.horizontalScrollBarPolicy());
  for (int row = 0; row < list.count(); ++row) {
    const QListWidgetItem* item = list.item(row);
    if (!item->isHidden()) copy->addItem(new QListWidgetItem(item->icon(), item->text()));
  }
  return copy;
}

inline void copyContent(const QWidget& window, QWidget& bare) {
  bare.resize(window.size());
  bare.setPalette(window.palette());
  bare.setAutoFillBackground(window.autoFillBackground());
  copyEach<QWidget>(
      window, bare, [](const QWidget&, QWidget* parent) { return new QWidget(parent); }, isPanel);
  copyEach<QGroupBox>(window, bare, [](const QGroupBox& box, QWidget* parent) {
    return new QGroupBox(box.title(), parent);
  });
  copyEach<QListWidget>(window, bare, copyOfList);
  copyEach<QLabel>(window, bare, [](const QLabel& label, QWidget* parent) {
    auto* copy = new QLabel(label.text(), parent);
    if (!label.pixmap().isNull()) copy->setPixmap(label.pixmap());
    copy->setAlignment(label.alignment());
    copy->setWordWrap(label.wordWrap());
    return copy;
  });
  copyEach<QAbstractButton>(window, bare, [](const QAbstractButton& button, QWidget* parent) {
    auto* copy = new QPushButton(button.icon(), button.text(), parent);
    copy->setIconSize(button.iconSize());
    return copy;
  });
  copyEach<QLineEdit>(window, bare, [](const QLineEdit& edit, QWidget* parent) {
    return new QLineEdit(edit.text(), parent);
  });
}
