#pragma once
// The program's message boxes, all made one way: the application's title, one icon, the given
// buttons. User-facing errors have an OK button, confirmations Yes and No.
#include <QMessageBox>
#include <QString>
#include <functional>

void showError(const QString& text);
// An error box whose details (the reason, as the system gave it) stand beneath the text.
void showError(const QString& text, const QString& details);
void showInformation(const QString& text);
// Yes/No confirmation before a destructive action; true for Yes.
bool confirmYesNo(const QString& text);
// A warning about unsaved work with Yes and No; true for Yes.
bool warnYesNo(const QString& text);
// A warning about unsaved work with Yes, No and Cancel; closing the box answers Cancel.
QMessageBox::StandardButton warnYesNoCancel(const QString& text);
// A task dialog: a window title, a main instruction and content text under it.
void showTaskDialog(QMessageBox::Icon icon, const QString& title, const QString& instruction,
                    const QString& content);

// A task dialog about rights Windows withheld: the shield where the style draws one (as Windows
// shows it), else the warning sign.
void showRightsTaskDialog(const QString& title, const QString& instruction, const QString& content);

// Shows a box made by the caller (its own title, text format or details) the way every box is
// shown; the button pressed.
int showMessageBox(QMessageBox& box);

// For tests: while set, a box is handed to the hook, fully made, instead of being shown; the hook
// returns the button the user would have pressed. An empty hook shows boxes again.
using MessageBoxHook = std::function<QMessageBox::StandardButton(QMessageBox& box)>;
void setMessageBoxHook(MessageBoxHook hook);
