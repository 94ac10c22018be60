#include "system/HelpTopic.h"

#include "system/SystemRoutines.h"

void showHelpTopic(const QString& topic) {
  // The quotes belong to the parameter: the help program receives the page as one argument.
  // From the product's own folder, never by bare name (the current folder and the search path
  // are not the administrators' own).
  runElevated(getProgramFolder() + QStringLiteral("TessivanHelp.exe"),
              QStringLiteral("\"index.html?%1.html\"").arg(topic));
}
