// The template editor's file actions, the close check and Help.
#include <QCloseEvent>

#include "common/CommonMethods.h"
#include "common/TextEncoding.h"
#include "courierbay/TemplateEditorDialog.h"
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

QString TemplateEditorDialog::FolderOfTemplate() const {
  return m_templateFilename.isEmpty() ? GetProgramFolder() : ExtractFilePath(m_templateFilename);
}

void TemplateEditorDialog::LoadTemplate(const QString& AFileName) {
  const TemplateText loaded = ReadTemplateFile(AFileName);
  mmoTemplate->SetText(loaded.Text);
  m_encoding = loaded.Encoding;
  mmoTemplate->document()->setModified(false);
  mmoTemplateChange();
}

// A file without a byte-order mark stays in the ANSI code page, as the services read it: what
// that cannot hold would become "?", so the user is asked first.
bool TemplateEditorDialog::WriteTemplate(const QString& AFileName) {
  const QString text = mmoTemplate->toPlainText();
  if (!m_encoding && !KeepLosingCharacters(CharactersAnsiLacks(text))) return false;
  WriteTemplateFile(AFileName, {text, m_encoding});
  mmoTemplate->document()->setModified(false);
  return true;
}

bool TemplateEditorDialog::KeepLosingCharacters(const QStringList& lacking) {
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

void TemplateEditorDialog::actNewExecute() {
  if (mmoTemplate->document()->isModified() &&
      WarnYesNo(QStringLiteral("You have unsaved changes.  Do you wish to save them before "
                               "creating a new template?")))
    actSaveExecute();
  mmoTemplate->clear();
  mmoTemplate->document()->setModified(false);
  m_templateFilename.clear();
  UpdateCaption();
  mmoTemplateChange();
}

// Opening a file takes its text only: the editor keeps its file name.
void TemplateEditorDialog::actOpenExecute() {
  const QString chosen =
      ExecuteTemplateFileDialog({TemplateFileDialog::dkOpen, kOpenTitle, FolderOfTemplate()});
  if (!chosen.isEmpty()) LoadTemplate(chosen);
  mmoTemplate->document()->setModified(false);
}

bool TemplateEditorDialog::actSaveExecute() {
  bool written = false;
  if (!m_templateFilename.isEmpty()) {
    written = WriteTemplate(m_templateFilename);
  } else {
    const QString chosen =
        ExecuteTemplateFileDialog({TemplateFileDialog::dkSave, kSaveTitle, GetProgramFolder()});
    if (!chosen.isEmpty() && WriteTemplate(chosen)) {
      m_templateFilename = chosen;
      written = true;
    }
  }
  UpdateCaption();
  actSave->setEnabled(mmoTemplate->document()->isModified());
  return written;
}

void TemplateEditorDialog::actSaveAsExecute() {
  const QString chosen =
      ExecuteTemplateFileDialog({TemplateFileDialog::dkSave, kSaveTitle, FolderOfTemplate()});
  if (chosen.isEmpty() || !WriteTemplate(chosen)) return;
  m_templateFilename = chosen;
  UpdateCaption();
}

void TemplateEditorDialog::actHelpExecute() {
  // Not elevated, and nothing is said when the help program cannot be started.
  platform::host().shellExecute(
      L"open", (GetProgramFolder() + "Courierbay5_Help.exe").toStdWString(), L"", L"", kShowNormal);
}

bool TemplateEditorDialog::CloseQuery() {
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

void TemplateEditorDialog::reject() {
  close();
}

void TemplateEditorDialog::closeEvent(QCloseEvent* event) {
  event->ignore();  // stays open when the check says so, and when its save fails
  if (!CloseQuery()) return;
  event->accept();
  QDialog::done(Rejected);
}
