#include "common/Globals.h"

#include "common/CommonMethods.h"

void ShowHelpTopic(const QString& topic) {
  // The quotes belong to the parameter: the help program receives the page as one argument.
  RunElevated(QStringLiteral("TessivanHelp.exe"),
              QStringLiteral("\"index.html?%1.html\"").arg(topic));
}
