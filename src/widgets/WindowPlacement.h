#pragma once
// Where a window appears. The placement happens when the window is first shown, when its size
// is final (or at once when it is already visible): centred as asked, then moved so that it lies
// wholly inside the available area of its screen. A window larger than that area scrolls.
class QWidget;

void centreOnScreen(QWidget* window);
// Centres on the program's main window, or on the screen while there is none.
void centreOnMainWindow(QWidget* window);
