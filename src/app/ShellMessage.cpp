#include "app/ShellMessage.h"

#include <QMessageBox>

#include "platform/OsError.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnerWindow.h"

void showShellRefusal(const std::wstring& file, std::uint32_t code) {
  const QString program = QString::fromStdWString(file);
  const QString text =
      code == platform::kErrorFileNotFound || code == platform::kErrorPathNotFound
          ? QStringLiteral(
                "Windows cannot find '%1'. Make sure you typed the name correctly, and "
                "then try again.")
                .arg(program)
          : QString::fromStdString(platform::windowsErrorText(code));
  QMessageBox box(QMessageBox::Critical, program, text, QMessageBox::Ok, ownerWindow());
  showMessageBox(box);
}
