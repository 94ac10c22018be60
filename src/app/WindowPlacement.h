#pragma once
// Where a dialog made without an owner appears; call once its size is set.
class QWidget;

void CentreOnScreen(QWidget* window);
// Centres on the program's main window, or on the screen while there is none.
void CentreOnMainWindow(QWidget* window);
