#include "system/HelpTopic.h"

#include "system/SystemRoutines.h"

void showHelpTopic(const QString& topic) {
  // The quotes belong to the parameter: the help program receives the page as one argument.
  runElevated(QStringLiteral("TessivanHelp.exe"),
              QStringLiteral("\"index.html?%1.html\"").arg(topic));
}
