#pragma once
// Every dialog is created on demand, owned by the window it is opened from (the modal dialog on
// top, else the active window, else the main window), placed at its first show, shown modally and
// freed when it closes, also when it raises. A dialog is centred on the main window unless it
// asks otherwise with placement().
#include <QWidget>
#include <memory>
#include <utility>

#include "widgets/OwnerWindow.h"
#include "widgets/WindowPlacement.h"

template <class Dialog>
Placement placementOf(const Dialog& dialog) {
  if constexpr (requires { dialog.placement(); })
    return dialog.placement();
  else
    return Placement::OnMainWindow;
}

// Gives the dialog its owner and its placement (a dialog the caller keeps, to read it afterwards).
template <class Dialog>
int runModalDialog(Dialog& dialog) {
  QWidget* owner = ownerWindow();
  if (owner && !dialog.parentWidget()) dialog.setParent(owner, dialog.windowFlags());
  placeWindow(&dialog, placementOf(dialog));
  return dialog.exec();
}

template <class Dialog, class... Arguments>
int showModalDialog(Arguments&&... arguments) {
  auto dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
  return runModalDialog(*dialog);
}
