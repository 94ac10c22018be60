#pragma once
// The dashboard's pictures, drawn in code: status glyphs, menu icons and the product icon.
#include <QPixmap>

enum StatusGlyph { glyphRunning = 0, glyphStopped = 1, glyphNotInstalled = 2 };

QPixmap statusGlyphPixmap(int glyph, int size);
// Menu icon by its number (0 server, 1 update, 2 forwarding, 3 home, 4 cloud, 5 monitor,
// 6 contacts, 7 caller id, 8 notification).
QPixmap menuIconPixmap(int icon);
QPixmap productIconPixmap(int size);
