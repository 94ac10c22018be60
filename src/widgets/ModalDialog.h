#pragma once
// Every dialog is created on demand without an owner, shown modally and freed when it closes,
// also when it raises.
#include <memory>
#include <utility>

template <class Dialog, class... Arguments>
int ShowModalDialog(Arguments&&... arguments) {
  auto dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
  return dialog->exec();
}
