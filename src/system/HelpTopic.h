#pragma once
#include <QString>

// Opens the separate help program at a topic page (behind every Help button).
void showHelpTopic(const QString& topic);
