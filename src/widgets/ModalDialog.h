#pragma once
// Every dialog is created on demand, owned by the window it is opened from (the modal dialog on
// top, else the active window, else the main window), shown modally and freed when it closes,
// also when it raises.
#include <QWidget>
#include <memory>
#include <utility>

#include "widgets/OwnerWindow.h"

template <class Dialog, class... Arguments>
int showModalDialog(Arguments&&... arguments) {
  QWidget* owner = ownerWindow();
  auto dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
  if (owner && !dialog->parentWidget()) dialog->setParent(owner, dialog->windowFlags());
  return dialog->exec();
}
