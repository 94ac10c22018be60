#include "settings/ContactsSyncTestDialog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 450;
}  // namespace

ContactsSyncTestDialog::ContactsSyncTestDialog(const QString& caption, const QStringList& lines,
                                               QWidget* parent)
    : QDialog(parent), m_testEdit(new QPlainTextEdit(this)) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  m_testEdit->setObjectName(QStringLiteral("mmoTest"));
  m_testEdit->setReadOnly(true);
  m_testEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_testEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette colours = m_testEdit->palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
  m_testEdit->setPalette(colours);
  m_testEdit->setPlainText(lines.join(u'\n'));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_testEdit);
}
