// The template editor's file actions, the close check and Help.
#include <QCloseEvent>

#include "common/CommonMethods.h"
#include "common/TextEncoding.h"
#include "courierbay/TemplateEditor.h"
#include "courierbay/TemplateFile.h"
#include "courierbay/TemplateFileDialog.h"
#include "courierbay/TemplateMemo.h"
#include "platform/WindowsHost.h"
#include "widgets/MessageBoxes.h"

namespace {
constexpr int kShowNormal = 1;
const QString kSaveTitle = QStringLiteral("Save Message Template");
const QString kOpenTitle = QStringLiteral("Select a Message Template");
}  // namespace

QString TfrmTemplateEditor::FolderOfTemplate() const {
  return FTemplateFilename.isEmpty() ? GetProgramFolder() : ExtractFilePath(FTemplateFilename);
}

void TfrmTemplateEditor::LoadTemplate(const QString& AFileName) {
  const TTemplateText loaded = ReadTemplateFile(AFileName);
  mmoTemplate->SetText(loaded.Text);
  FEncoding = loaded.Encoding;
  mmoTemplate->document()->setModified(false);
  mmoTemplateChange();
}

// A file without a byte-order mark stays in the ANSI code page, as the services read it: what
// that cannot hold would become "?", so the user is asked first.
bool TfrmTemplateEditor::WriteTemplate(const QString& AFileName) {
  const QString text = mmoTemplate->toPlainText();
  if (!FEncoding && !KeepLosingCharacters(CharactersAnsiLacks(text))) return false;
  WriteTemplateFile(AFileName, {text, FEncoding});
  mmoTemplate->document()->setModified(false);
  return true;
}

bool TfrmTemplateEditor::KeepLosingCharacters(const QStringList& lacking) {
  if (lacking.isEmpty()) return true;
  constexpr int kNamed = 20;
  QStringList named;
  for (const QString& character : lacking.mid(0, kNamed))
    named << QStringLiteral("%1 (U+%2)")
                 .arg(character)
                 .arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0'))
                 .toUpper();
  if (lacking.size() > kNamed) named << QStringLiteral("and %1 more").arg(lacking.size() - kNamed);
  return WarnYesNo(QStringLiteral("This template is saved in the code page %1, in which the "
                                  "message services read it. It cannot hold these characters, "
                                  "which would be saved as \"?\":\n\n%2\n\nSave anyway?")
                       .arg(AnsiCodePageName(), named.join(QStringLiteral(", "))));
}

void TfrmTemplateEditor::actNewExecute() {
  if (mmoTemplate->document()->isModified() &&
      WarnYesNo(QStringLiteral("You have unsaved changes.  Do you wish to save them before "
                               "creating a new template?")))
    actSaveExecute();
  mmoTemplate->clear();
  mmoTemplate->document()->setModified(false);
  FTemplateFilename.clear();
  UpdateCaption();
  mmoTemplateChange();
}

// Opening a file takes its text only: the editor keeps its file name.
void TfrmTemplateEditor::actOpenExecute() {
  const QString chosen =
      ExecuteTemplateFileDialog({TTemplateFileDialog::dkOpen, kOpenTitle, FolderOfTemplate()});
  if (!chosen.isEmpty()) LoadTemplate(chosen);
  mmoTemplate->document()->setModified(false);
}

bool TfrmTemplateEditor::actSaveExecute() {
  bool written = false;
  if (!FTemplateFilename.isEmpty()) {
    written = WriteTemplate(FTemplateFilename);
  } else {
    const QString chosen =
        ExecuteTemplateFileDialog({TTemplateFileDialog::dkSave, kSaveTitle, GetProgramFolder()});
    if (!chosen.isEmpty() && WriteTemplate(chosen)) {
      FTemplateFilename = chosen;
      written = true;
    }
  }
  UpdateCaption();
  actSave->setEnabled(mmoTemplate->document()->isModified());
  return written;
}

void TfrmTemplateEditor::actSaveAsExecute() {
  const QString chosen =
      ExecuteTemplateFileDialog({TTemplateFileDialog::dkSave, kSaveTitle, FolderOfTemplate()});
  if (chosen.isEmpty() || !WriteTemplate(chosen)) return;
  FTemplateFilename = chosen;
  UpdateCaption();
}

void TfrmTemplateEditor::actHelpExecute() {
  // Not elevated, and nothing is said when the help program cannot be started.
  platform::host().shellExecute(
      L"open", (GetProgramFolder() + "Courierbay5_Help.exe").toStdWString(), L"", L"", kShowNormal);
}

bool TfrmTemplateEditor::CloseQuery() {
  if (!mmoTemplate->document()->isModified()) return true;
  switch (WarnYesNoCancel(QStringLiteral("You have unsaved changes.  Do you want to save them?"))) {
    case QMessageBox::Yes:
      return actSaveExecute();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void TfrmTemplateEditor::reject() {
  close();
}

void TfrmTemplateEditor::closeEvent(QCloseEvent* event) {
  event->ignore();  // stays open when the check says so, and when its save fails
  if (!CloseQuery()) return;
  event->accept();
  QDialog::done(Rejected);
}
