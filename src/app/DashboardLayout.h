#pragma once
// The dashboard's pixel layout, shared by the main window and its service pages.
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "widgets/NamedWidget.h"

namespace dashboard {
inline constexpr int kWidth = 697, kHeight = 547;
inline constexpr int kMenuWidth = 155, kRightWidth = 109;
inline constexpr int kCentreWidth = kWidth - kMenuWidth - kRightWidth;
inline constexpr int kIPBarHeight = 27, kFooterHeight = 26;
inline constexpr int kBodyHeight = kHeight - kIPBarHeight - kFooterHeight;
inline constexpr int kHeaderHeight = 30, kPageHeight = kBodyHeight - kHeaderHeight;
inline constexpr int kHomeTop = 41, kHomeLine = 36, kLegendHeight = 64;
inline constexpr int kButtonTop = 36, kButtonStep = 36, kStatusStrip = 32;
inline constexpr int kDescriptionLeft = 116;

inline QLabel* makeLabel(const QString& text, QWidget* parent, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  return label;
}

inline QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent,
                               QPoint at, QSize size = {90, 30}) {
  auto* button = newNamed<QPushButton>(name, caption, parent);
  button->setGeometry(QRect(at, size));
  return button;
}
}  // namespace dashboard
