// The template editor's file actions, the close check and Help.
#include <QCloseEvent>

#include "courierbay/TemplateEditorDialog.h"
#include "courierbay/TemplateFile.h"
#include "courierbay/TemplateFileDialog.h"
#include "courierbay/TemplateMemo.h"
#include "platform/WindowsHost.h"
#include "system/SystemRoutines.h"
#include "system/TextEncoding.h"
#include "widgets/MessageBoxes.h"

namespace {
constexpr int kShowNormal = 1;
const QString kSaveTitle = QStringLiteral("Save Message Template");
const QString kOpenTitle = QStringLiteral("Select a Message Template");
}  // namespace

QString TemplateEditorDialog::folderOfTemplate() const {
  return m_templateFilename.isEmpty() ? getProgramFolder() : extractFilePath(m_templateFilename);
}

void TemplateEditorDialog::loadTemplate(const QString& fileName) {
  const TemplateText loaded = readTemplateFile(fileName);
  m_templateEdit->setText(loaded.text);
  m_encoding = loaded.encoding;
  m_templateEdit->document()->setModified(false);
  onTemplateChanged();
}

// A file without a byte-order mark stays in the ANSI code page, as the services read it: what
// that cannot hold would become "?", so the user is asked first.
bool TemplateEditorDialog::writeTemplate(const QString& fileName) {
  const QString text = m_templateEdit->toPlainText();
  if (!m_encoding && !keepLosingCharacters(charactersAnsiLacks(text))) return false;
  writeTemplateFile(fileName, {text, m_encoding});
  m_templateEdit->document()->setModified(false);
  return true;
}

bool TemplateEditorDialog::keepLosingCharacters(const QStringList& lacking) {
  if (lacking.isEmpty()) return true;
  constexpr int kNamed = 20;
  QStringList named;
  for (const QString& character : lacking.mid(0, kNamed))
    named << QStringLiteral("%1 (U+%2)")
                 .arg(character)
                 .arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0'))
                 .toUpper();
  if (lacking.size() > kNamed) named << QStringLiteral("and %1 more").arg(lacking.size() - kNamed);
  return warnYesNo(QStringLiteral("This template is saved in the code page %1, in which the "
                                  "message services read it. It cannot hold these characters, "
                                  "which would be saved as \"?\":\n\n%2\n\nSave anyway?")
                       .arg(ansiCodePageName(), named.join(QStringLiteral(", "))));
}

void TemplateEditorDialog::actNewExecute() {
  if (m_templateEdit->document()->isModified() &&
      warnYesNo(QStringLiteral("You have unsaved changes.  Do you wish to save them before "
                               "creating a new template?")))
    actSaveExecute();
  m_templateEdit->clear();
  m_templateEdit->document()->setModified(false);
  m_templateFilename.clear();
  updateCaption();
  onTemplateChanged();
}

// Opening a file takes its text only: the editor keeps its file name.
void TemplateEditorDialog::actOpenExecute() {
  const QString chosen =
      executeTemplateFileDialog({TemplateFileDialog::dkOpen, kOpenTitle, folderOfTemplate()});
  if (!chosen.isEmpty()) loadTemplate(chosen);
  m_templateEdit->document()->setModified(false);
}

bool TemplateEditorDialog::actSaveExecute() {
  bool written = false;
  if (!m_templateFilename.isEmpty()) {
    written = writeTemplate(m_templateFilename);
  } else {
    const QString chosen =
        executeTemplateFileDialog({TemplateFileDialog::dkSave, kSaveTitle, getProgramFolder()});
    if (!chosen.isEmpty() && writeTemplate(chosen)) {
      m_templateFilename = chosen;
      written = true;
    }
  }
  updateCaption();
  m_saveAction->setEnabled(m_templateEdit->document()->isModified());
  return written;
}

void TemplateEditorDialog::actSaveAsExecute() {
  const QString chosen =
      executeTemplateFileDialog({TemplateFileDialog::dkSave, kSaveTitle, folderOfTemplate()});
  if (chosen.isEmpty() || !writeTemplate(chosen)) return;
  m_templateFilename = chosen;
  updateCaption();
}

void TemplateEditorDialog::actHelpExecute() {
  // Not elevated, and nothing is said when the help program cannot be started.
  platform::host().shellExecute(
      L"open", (getProgramFolder() + "Courierbay5_Help.exe").toStdWString(), L"", L"", kShowNormal);
}

bool TemplateEditorDialog::canClose() {
  if (!m_templateEdit->document()->isModified()) return true;
  switch (warnYesNoCancel(QStringLiteral("You have unsaved changes.  Do you want to save them?"))) {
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
  if (!canClose()) return;
  event->accept();
  QDialog::done(Rejected);
}
