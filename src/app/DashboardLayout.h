#pragma once
// The dashboard's pixel layout, shared by the main window and its service pages.
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "app/DashboardHeights.h"
#include "widgets/NamedWidget.h"

namespace dashboard {
inline constexpr int kWidth = 697;
inline constexpr int kMenuWidth = 155, kRightWidth = 109;
inline constexpr int kCentreWidth = kWidth - kMenuWidth - kRightWidth;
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
