#pragma once
// The window a message box or dialog belongs to when its caller names none: the modal dialog on
// top, else the active window, else the main window. A box without an owner is a window of its
// own to the system: it may open behind the dialog it is about, and under Wine such boxes over
// a dialog stay unpainted.
class QWidget;

QWidget* ownerWindow();
// The program's main window while it is shown (the dashboard, known here by its class name: it
// lives in a higher layer); none before it opens and after it closes.
QWidget* shownMainWindow();
