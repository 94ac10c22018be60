#pragma once
// A window larger than the screen's available area (a high scaling on a small screen) is made
// to fit: it shrinks where its layout allows, else its content goes into a scroll area and the
// window takes the room there is, up to its own size. A window that fits is left as it is.
class QRect;
class QWidget;

// Called when the window is shown, its size final. area: the available area of its screen.
void fitOnScreen(QWidget* window, const QRect& area);
