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

#include "common/CommonMethods.h"
#include "courierbay/TemplateMemo.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/WindowPlacement.h"

namespace {

enum MessageType { mtPhone = 0, mtText = 1 };

// Keeps a toolbar button from showing its action's text as a tool tip.
class NoToolTip : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

TemplateEditorDialog::TemplateEditorDialog(const TemplateEditorKind& AKind, QWidget* AOwner,
                                           const QString& ATemplateFilename, int AMessageType)
    : QDialog(AOwner), m_kind(AKind) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QString::fromLatin1(m_kind.Caption));
  setFixedSize(m_kind.ClientSize);

  mmoTemplate = NewNamed<TemplateMemo>("mmoTemplate", this);
  // Templates line their placeholders up with spaces.
  mmoTemplate->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  mmoTemplate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoTemplate->setTabChangesFocus(!m_kind.TabInsertsTab);
  mmoTemplate->SetInputLimit(m_kind.InputLimit);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(CreateToolBar());
  layout->addWidget(mmoTemplate, 1);
  layout->addWidget(CreateBottomPanel());
  connect(mmoTemplate, &QPlainTextEdit::textChanged, this,
          Reported(this, &TemplateEditorDialog::mmoTemplateChange));

  if (!ATemplateFilename.isEmpty() && FileExists(ATemplateFilename)) {
    LoadTemplate(ATemplateFilename);
    m_templateFilename = ATemplateFilename;
    UpdateCaption();
  }
  comMessageType->setCurrentIndex(AMessageType == mtPhone ? mtPhone : mtText);
  comMessageTypeChange();
  connect(comMessageType, &QComboBox::currentIndexChanged, this,
          Reported(this, &TemplateEditorDialog::comMessageTypeChange));

  if (m_kind.CentredOnScreen)
    CentreOnScreen(this);
  else
    CentreOnMainWindow(this);
}

QToolBar* TemplateEditorDialog::CreateToolBar() {
  auto* bar = NewNamed<QToolBar>("tbrTemplate", this);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setMovable(false);
  actNew = AddAction(bar, "actNew", QStringLiteral("New"), QStringLiteral("New Template File"),
                     false, QStyle::SP_FileIcon);
  actOpen = AddAction(bar, "actOpen", QStringLiteral("Open"), QStringLiteral("Open Template File"),
                      true, QStyle::SP_DialogOpenButton);
  actSave = AddAction(bar, "actSave", QStringLiteral("Save"), QStringLiteral("Save"), true,
                      QStyle::SP_DialogSaveButton);
  actSaveAs = AddAction(bar, "actSaveAs", QStringLiteral("Save As"), QStringLiteral("Save As"),
                        true, QStyle::SP_DriveFDIcon);
  bar->addSeparator();
  actClose = AddAction(bar, "actClose", QStringLiteral("Close"), QStringLiteral("Close"), true,
                       QStyle::SP_DialogCloseButton);
  bar->addSeparator();
  actHelp = AddAction(bar, "actHelp", QStringLiteral("Help"), QStringLiteral("Help"), false,
                      QStyle::SP_DialogHelpButton);
  connect(actNew, &QAction::triggered, this, Reported(this, &TemplateEditorDialog::actNewExecute));
  connect(actOpen, &QAction::triggered, this,
          Reported(this, &TemplateEditorDialog::actOpenExecute));
  connect(actSave, &QAction::triggered, this,
          Reported(this, &TemplateEditorDialog::actSaveExecute));
  connect(actSaveAs, &QAction::triggered, this,
          Reported(this, &TemplateEditorDialog::actSaveAsExecute));
  connect(actClose, &QAction::triggered, this, &QWidget::close);
  connect(actHelp, &QAction::triggered, this,
          Reported(this, &TemplateEditorDialog::actHelpExecute));

  if (m_kind.InputLimit > 0) {
    auto* gap = new QWidget(bar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    bar->addWidget(new QLabel(QStringLiteral("No of characters left:"), bar));
    lblCharactersLeft =
        NewNamed<QLabel>("lblCharactersLeft", QString::number(m_kind.InputLimit), bar);
    lblCharactersLeft->setContentsMargins(6, 0, 12, 0);
    bar->addWidget(lblCharactersLeft);
  }
  return bar;
}

QAction* TemplateEditorDialog::AddAction(QToolBar* bar, const char* name, const QString& caption,
                                         const QString& hint, bool hintAsToolTip, int icon) {
  QAction* action = bar->addAction(style()->standardIcon(QStyle::StandardPixmap(icon)), caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setStatusTip(hint);
  action->setToolTip(hint);
  if (!hintAsToolTip) bar->widgetForAction(action)->installEventFilter(new NoToolTip(action));
  return action;
}

QWidget* TemplateEditorDialog::CreateBottomPanel() {
  auto* panel = NewNamed<QWidget>("pnlBottom", this);
  comMessageType = NewNamed<QComboBox>("comMessageType", panel);
  comMessageType->addItems({QStringLiteral("Phone Message"), QStringLiteral("Text Message")});
  comTemplateTags = NewNamed<QComboBox>("comTemplateTags", panel);
  comTemplateTags->setMinimumWidth(180);
  comTemplateTags->setMaxVisibleItems(16);
  btnInsert = NewNamed<QPushButton>("btnInsert", QStringLiteral("Insert"), panel);
  btnInsert->setAutoDefault(false);
  connect(btnInsert, &QPushButton::clicked, this,
          Reported(this, &TemplateEditorDialog::btnInsertClick));

  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(new QLabel(QStringLiteral("Message Type:"), panel));
  layout->addWidget(comMessageType);
  layout->addSpacing(16);
  layout->addWidget(new QLabel(QStringLiteral("Template Tags:"), panel));
  layout->addWidget(comTemplateTags);
  layout->addWidget(btnInsert);
  layout->addStretch();
  return panel;
}

void TemplateEditorDialog::UpdateCaption() {
  setWindowTitle(QStringLiteral("Template Editor - ") + m_templateFilename);
}

void TemplateEditorDialog::mmoTemplateChange() {
  actSave->setEnabled(mmoTemplate->document()->isModified());
  if (lblCharactersLeft)
    lblCharactersLeft->setText(QString::number(m_kind.InputLimit - mmoTemplate->TextLength()));
}

void TemplateEditorDialog::comMessageTypeChange() {
  const auto tags = comMessageType->currentIndex() == mtPhone ? m_kind.PhoneTags : m_kind.TextTags;
  QStringList items;
  for (const char* tag : tags) items << QString::fromLatin1(tag);
  items.sort();
  comTemplateTags->clear();
  comTemplateTags->addItems(items);
  comTemplateTags->setCurrentIndex(-1);  // no tag is chosen until the user picks one
}

void TemplateEditorDialog::btnInsertClick() {
  if (comTemplateTags->currentIndex() < 0) return;
  // Through the clipboard, as a paste: the tag replaces the selection and stays on the clipboard.
  QApplication::clipboard()->setText(comTemplateTags->currentText());
  mmoTemplate->paste();
  mmoTemplate->setFocus();
}
