#pragma once
// Where a window appears. The placement happens when the window is first shown, when its size
// is final (or at once when it is already visible): centred as asked, then moved so that it lies
// wholly inside the available area of its screen. A window larger than that area scrolls.
class QWidget;

// OnMainWindow: centred on the program's main window, or on the screen while there is none.
// ByItself: the window sizes and places itself when shown; it is left as it is.
enum class Placement { OnMainWindow, OnScreen, ByItself };

void placeWindow(QWidget* window, Placement placement);
