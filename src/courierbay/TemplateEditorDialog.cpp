// The template editor's window: toolbar, memo, message type and tags.
#include "courierbay/TemplateEditorDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "courierbay/TemplateMemo.h"
#include "system/SystemRoutines.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"

namespace {

enum MessageType { mtPhone = 0, mtText = 1 };

// Keeps a toolbar button from showing its action's text as a tool tip.
class NoToolTip : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

TemplateEditorDialog::TemplateEditorDialog(const TemplateEditorKind& kind, QWidget* owner,
                                           const QString& templateFileName, int messageType)
    : QDialog(owner), m_kind(kind) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QString::fromLatin1(m_kind.caption));
  setFixedSize(m_kind.clientSize);

  m_templateEdit = newNamed<TemplateMemo>("mmoTemplate", this);
  m_templateEdit->setAccessibleName(QStringLiteral("Template text"));
  // Templates line their placeholders up with spaces.
  m_templateEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_templateEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_templateEdit->setTabChangesFocus(!m_kind.tabInsertsTab);
  m_templateEdit->setInputLimit(m_kind.inputLimit);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(createToolBar());
  layout->addWidget(m_templateEdit, 1);
  layout->addWidget(createBottomPanel());
  connect(m_templateEdit, &QPlainTextEdit::textChanged, this,
          reported(this, &TemplateEditorDialog::onTemplateChanged));

  if (!templateFileName.isEmpty() && fileExists(templateFileName)) {
    loadTemplate(templateFileName);
    m_templateFilename = templateFileName;
    updateCaption();
  }
  m_messageTypeCombo->setCurrentIndex(messageType == mtPhone ? mtPhone : mtText);
  onMessageTypeChanged();
  connect(m_messageTypeCombo, &QComboBox::currentIndexChanged, this,
          reported(this, &TemplateEditorDialog::onMessageTypeChanged));
}

QToolBar* TemplateEditorDialog::createToolBar() {
  auto* bar = newNamed<QToolBar>("tbrTemplate", this);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setMovable(false);
  m_newAction = addToolAction(bar, "actNew", QStringLiteral("New"),
                              QStringLiteral("New Template File"), false, QStyle::SP_FileIcon);
  m_openAction =
      addToolAction(bar, "actOpen", QStringLiteral("Open"), QStringLiteral("Open Template File"),
                    true, QStyle::SP_DialogOpenButton);
  m_saveAction = addToolAction(bar, "actSave", QStringLiteral("Save"), QStringLiteral("Save"), true,
                               QStyle::SP_DialogSaveButton);
  m_saveAsAction = addToolAction(bar, "actSaveAs", QStringLiteral("Save As"),
                                 QStringLiteral("Save As"), true, QStyle::SP_DriveFDIcon);
  bar->addSeparator();
  m_closeAction = addToolAction(bar, "actClose", QStringLiteral("Close"), QStringLiteral("Close"),
                                true, QStyle::SP_DialogCloseButton);
  bar->addSeparator();
  m_helpAction = addToolAction(bar, "actHelp", QStringLiteral("Help"), QStringLiteral("Help"),
                               false, QStyle::SP_DialogHelpButton);
  connect(m_newAction, &QAction::triggered, this,
          reported(this, &TemplateEditorDialog::actNewExecute));
  connect(m_openAction, &QAction::triggered, this,
          reported(this, &TemplateEditorDialog::actOpenExecute));
  connect(m_saveAction, &QAction::triggered, this,
          reported(this, &TemplateEditorDialog::actSaveExecute));
  connect(m_saveAsAction, &QAction::triggered, this,
          reported(this, &TemplateEditorDialog::actSaveAsExecute));
  connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
  connect(m_helpAction, &QAction::triggered, this,
          reported(this, &TemplateEditorDialog::actHelpExecute));

  if (m_kind.inputLimit > 0) {
    auto* gap = new QWidget(bar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    bar->addWidget(new QLabel(QStringLiteral("No of characters left:"), bar));
    m_charactersLeftLabel =
        newNamed<QLabel>("lblCharactersLeft", QString::number(m_kind.inputLimit), bar);
    m_charactersLeftLabel->setContentsMargins(6, 0, 12, 0);
    bar->addWidget(m_charactersLeftLabel);
  }
  return bar;
}

QAction* TemplateEditorDialog::addToolAction(QToolBar* bar, const char* name,
                                             const QString& caption, const QString& hint,
                                             bool hintAsToolTip, int icon) {
  QAction* action = bar->addAction(style()->standardIcon(QStyle::StandardPixmap(icon)), caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setStatusTip(hint);
  action->setToolTip(hint);
  if (!hintAsToolTip) bar->widgetForAction(action)->installEventFilter(new NoToolTip(action));
  return action;
}

QWidget* TemplateEditorDialog::createBottomPanel() {
  auto* panel = newNamed<QWidget>("pnlBottom", this);
  m_messageTypeCombo = newNamed<QComboBox>("comMessageType", panel);
  m_messageTypeCombo->addItems({QStringLiteral("Phone Message"), QStringLiteral("Text Message")});
  m_templateTagsCombo = newNamed<QComboBox>("comTemplateTags", panel);
  m_templateTagsCombo->setAccessibleName(QStringLiteral("Tag to insert"));
  m_templateTagsCombo->setMinimumWidth(180);
  m_templateTagsCombo->setMaxVisibleItems(16);
  m_insertButton = newNamed<QPushButton>("btnInsert", QStringLiteral("Insert"), panel);
  m_insertButton->setAutoDefault(false);
  connect(m_insertButton, &QPushButton::clicked, this,
          reported(this, &TemplateEditorDialog::insertTag));

  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(new QLabel(QStringLiteral("Message Type:"), panel));
  layout->addWidget(m_messageTypeCombo);
  layout->addSpacing(16);
  layout->addWidget(new QLabel(QStringLiteral("Template Tags:"), panel));
  layout->addWidget(m_templateTagsCombo);
  layout->addWidget(m_insertButton);
  layout->addStretch();
  return panel;
}

void TemplateEditorDialog::updateCaption() {
  setWindowTitle(QStringLiteral("Template Editor - ") + m_templateFilename);
}

void TemplateEditorDialog::onTemplateChanged() {
  m_saveAction->setEnabled(m_templateEdit->document()->isModified());
  if (m_charactersLeftLabel)
    m_charactersLeftLabel->setText(
        QString::number(m_kind.inputLimit - m_templateEdit->textLength()));
}

void TemplateEditorDialog::onMessageTypeChanged() {
  const auto tags =
      m_messageTypeCombo->currentIndex() == mtPhone ? m_kind.phoneTags : m_kind.textTags;
  QStringList items;
  for (const char* tag : tags) items << QString::fromLatin1(tag);
  items.sort();
  m_templateTagsCombo->clear();
  m_templateTagsCombo->addItems(items);
  m_templateTagsCombo->setCurrentIndex(-1);  // no tag is chosen until the user picks one
}

void TemplateEditorDialog::insertTag() {
  if (m_templateTagsCombo->currentIndex() < 0) return;
  // Through the clipboard, as a paste: the tag replaces the selection and stays on the clipboard.
  QApplication::clipboard()->setText(m_templateTagsCombo->currentText());
  m_templateEdit->paste();
  m_templateEdit->setFocus();
}
