#include "courierbay/TemplateFileDialog.h"

#include <QFileDialog>
#include <filesystem>

#include "platform/WindowsHost.h"
#include "system/SystemRoutines.h"
#include "widgets/OwnerWindow.h"

namespace {

const QString kFilter = QStringLiteral("Message Template (*.template);;All Files (*.*)");

QString showFileDialog(const TemplateFileDialog& request) {
  const QString folder =
      request.initialDir.isEmpty() ? QString() : nativeFileName(request.initialDir);
  QFileDialog dialog(ownerWindow(), request.title, folder, kFilter);
  if (request.kind == TemplateFileDialog::dkSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("template"));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const std::filesystem::path chosen(dialog.selectedFiles().constFirst().toStdU16String());
  return QString::fromStdWString(platform::host().windowsPath(chosen));
}

}  // namespace

TemplateFileChooser& templateFileChooser() {
  static TemplateFileChooser chooser = showFileDialog;
  return chooser;
}

QString executeTemplateFileDialog(const TemplateFileDialog& request) {
  return templateFileChooser()(request);
}
