#pragma once
// The open and save dialogs for template files. They work on the files of this computer; what
// they take and give back are the Windows paths the program stores.
#include <QString>
#include <functional>

struct TemplateFileDialog {
  enum Kind { dkOpen, dkSave };
  Kind kind = dkOpen;
  QString title;
  QString initialDir;  // Windows path; empty for the current folder
};

// Shows the dialog: an open dialog takes an existing file only; a save dialog adds the extension
// "template" to a name without one and asks before replacing a file. Returns the chosen file as a
// Windows path, or empty when the user cancels.
QString executeTemplateFileDialog(const TemplateFileDialog& request);

// What executeTemplateFileDialog runs; the window tests put their own chooser here.
using TemplateFileChooser = std::function<QString(const TemplateFileDialog&)>;
TemplateFileChooser& templateFileChooser();
