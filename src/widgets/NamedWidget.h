#pragma once
// Widgets carry the product's names for its controls as their object names (chkActivityLogs,
// edtServerPort ...), so that the style sheets, the error report and the tests speak of the same
// controls.
#include <QString>
#include <utility>

template <class Widget, class... Arguments>
Widget* newNamed(const QString& name, Arguments&&... arguments) {
  auto* widget = new Widget(std::forward<Arguments>(arguments)...);
  widget->setObjectName(name);
  return widget;
}
