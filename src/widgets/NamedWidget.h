#pragma once
// Widgets are named as the product names them (m_activityLogsCheckBox, m_serverPortEdit ...), so
// that the code, the style sheets and the tests speak of the same controls.
#include <QString>
#include <utility>

template <class Widget, class... Arguments>
Widget* newNamed(const QString& name, Arguments&&... arguments) {
  auto* widget = new Widget(std::forward<Arguments>(arguments)...);
  widget->setObjectName(name);
  return widget;
}
