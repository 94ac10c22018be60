#pragma once
// The window a message box or dialog belongs to when its caller names none: the modal dialog on
// top, else the active window, else the main window. A box without an owner is a window of its
// own to the system: it may open behind the dialog it is about, and under Wine such boxes over
// a dialog stay unpainted.
class QWidget;

QWidget* ownerWindow();
