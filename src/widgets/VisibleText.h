#pragma once
// Text from elsewhere shown as data, not obeyed: control characters (line breaks, tabs) and the
// marks that steer the direction of text appear as visible symbols, so that one name stays one
// line and reads in the order of its characters.
#include <QString>

QString visibleText(const QString& text);
