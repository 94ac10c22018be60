#include "settings/ContactsSyncTestDialog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "widgets/WindowPlacement.h"

namespace {
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 450;
}  // namespace

ContactsSyncTestDialog::ContactsSyncTestDialog(const QString& caption, const QStringList& lines,
                                               QWidget* parent)
    : QDialog(parent), mmoTest(new QPlainTextEdit(this)) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  CentreOnMainWindow(this);
  mmoTest->setObjectName(QStringLiteral("mmoTest"));
  mmoTest->setReadOnly(true);
  mmoTest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoTest->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette colours = mmoTest->palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
  mmoTest->setPalette(colours);
  mmoTest->setPlainText(lines.join(u'\n'));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mmoTest);
}
