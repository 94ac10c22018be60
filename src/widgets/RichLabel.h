#pragma once
// A label that shows simple HTML (<B>, <BR>) and wraps to its width.
#include <QLabel>

#include "widgets/NamedWidget.h"

inline QLabel* newRichLabel(const char* name, const char* html, QWidget* parent) {
  auto* label = newNamed<QLabel>(name, QString::fromLatin1(html), parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  return label;
}
