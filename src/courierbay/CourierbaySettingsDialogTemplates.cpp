// The Courierbay settings dialog's Templates page: the six template files, their browse and
// editor buttons, and the default templates written afresh.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "courierbay/CourierbaySettingsDialog.h"
#include "courierbay/EmailTemplateEditorDialog.h"
#include "courierbay/PushoverTemplateEditorDialog.h"
#include "courierbay/SMSTemplateEditorDialog.h"
#include "courierbay/TemplateFileDialog.h"
#include "settingsfiles/DefaultTemplates.h"
#include "system/ProgramFolders.h"
#include "system/SystemRoutines.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"

namespace {

using S = CourierbaySettings;
using EditorFactory = std::unique_ptr<TemplateEditorDialog> (*)(QWidget*, const QString&, int);
enum MessageType { mtPhone = 0, mtText = 1 };

const char kPhoneTitle[] = "Select a Phone Message Template";
const char kTextTitle[] = "Select a Text Message Template";
const char kSMSTitle[] = "Select an SMS Message Template";

struct TemplateEdit {
  const char* name;
  QString S::*field;
  const char* browseTitle;
  EditorFactory createEditor;
  int messageType;
};

// Each group holds a phone template edit followed by its text template edit.
const TemplateEdit kTemplateEdits[] = {
    {"edtEmailPhoneTemplate", &S::emailPhoneMessageTemplate, kPhoneTitle,
     &EmailTemplateEditorDialog::createEx, mtPhone},
    {"edtEmailTextTemplate", &S::emailTextMessageTemplate, kTextTitle,
     &EmailTemplateEditorDialog::createEx, mtText},
    {"edtSMSPhoneMessageTemplate", &S::smsPhoneMessageTemplate, kSMSTitle,
     &SMSTemplateEditorDialog::createEx, mtPhone},
    {"edtSMSTextMessageTemplate", &S::smsTextMessageTemplate, kSMSTitle,
     &SMSTemplateEditorDialog::createEx, mtText},
    {"edtPushoverPhoneTemplate", &S::pushoverPhoneMessageTemplate, kPhoneTitle,
     &PushoverTemplateEditorDialog::createEx, mtPhone},
    {"edtPushoverTextTemplate", &S::pushoverTextMessageTemplate, kTextTitle,
     &PushoverTemplateEditorDialog::createEx, mtText},
};

struct TemplateGroup {
  const char* caption;
  const char* button;
  const char* method;  // as the Recreate button and its question name it
  int phoneEdit;       // the text template's edit follows it
  const char* phoneFile;
  void (*writePhoneTemplate)(const QString&);
  const char* textFile;
  void (*writeTextTemplate)(const QString&);
};

const TemplateGroup kTemplateGroups[] = {
    {"Email Templates", "btnRecreateEmailTemplates", "Email", 0,
     "EmailPhoneMessageTemplate.template", createDefaultEmailPhoneTemplate,
     "EmailTextMessageTemplate.template", createDefaultEmailTextTemplate},
    {"SMS Message Templates", "btnRecreateSMSTemplates", "SMS", 2,
     "SMSPhoneMessageTemplate.template", createDefaultSMSPhoneTemplate,
     "SMSTextMessageTemplate.template", createDefaultTextTemplate},
    {"Pushover Message Templates", "btnRecreatePushoverTemplates", "Pushover", 4,
     "PushoverPhoneMessageTemplate.template", createDefaultPushoverPhoneTemplate,
     "PushoverTextMessageTemplate.template", createDefaultTextTemplate},
};

QToolButton* editButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                        const QString& toolTip, const QString& hint) {
  auto* button = newNamed<QToolButton>(name, parent);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(toolTip);
  button->setStatusTip(hint);
  return button;
}

}  // namespace

QWidget* CourierbaySettingsDialog::createTemplatesPage() {
  auto* page = newNamed<QWidget>("tabTemplates", this);
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  for (int group = 0; group < int(std::size(kTemplateGroups)); ++group) {
    const TemplateGroup& row = kTemplateGroups[group];
    layout->addWidget(createTemplateGroup(page, QString::fromLatin1(row.caption), row.phoneEdit));
    auto* button = newNamed<QPushButton>(
        row.button, QStringLiteral("Recreate %1 Templates").arg(row.method), page);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this,
            reported(this, [this, group] { recreateTemplate(group); }));
    buttons->addWidget(button);
  }
  layout->addStretch();
  layout->addLayout(buttons);
  return page;
}

QGroupBox* CourierbaySettingsDialog::createTemplateGroup(QWidget* page, const QString& caption,
                                                         int firstEdit) {
  auto* group = new QGroupBox(caption, page);
  auto* layout = new QGridLayout(group);
  layout->setHorizontalSpacing(2);
  layout->setColumnStretch(1, 1);
  for (int line : {0, 1}) addTemplateRow(group, layout, line, firstEdit + line);
  return group;
}

void CourierbaySettingsDialog::addTemplateRow(QGroupBox* group, QGridLayout* layout, int line,
                                              int edit) {
  const TemplateEdit& row = kTemplateEdits[edit];
  auto* label = new QLabel(row.messageType == mtPhone ? QStringLiteral("Phone Message Template:")
                                                      : QStringLiteral("Text Message Template:"),
                           group);
  label->setContentsMargins(0, 0, 6, 0);
  m_templateEdits[edit] = newNamed<QLineEdit>(row.name, group);
  holdWholeText(m_templateEdits[edit]);
  const QString suffix = QString::fromLatin1(row.name).mid(3);  // without "edt"
  QToolButton* browse = m_browseButtons[edit] =
      editButton(group, QStringLiteral("btnBrowse") + suffix, QStyle::SP_DirOpenIcon,
                 QStringLiteral("Browse for template file"),
                 QStringLiteral("Browse for the message template file."));
  QToolButton* editor = editButton(
      group, QStringLiteral("btnEdit") + suffix, QStyle::SP_FileDialogContentsView,
      QStringLiteral("Template Editor"), QStringLiteral("Create or edit a message template file."));
  connect(browse, &QToolButton::clicked, this,
          reported(this, [this, edit] { browseForTemplate(edit); }));
  connect(editor, &QToolButton::clicked, this,
          reported(this, [this, edit] { editTemplate(edit); }));
  layout->addWidget(label, line, 0);
  layout->addWidget(m_templateEdits[edit], line, 1);
  layout->addWidget(browse, line, 2);
  layout->addWidget(editor, line, 3);
}

// A path is shown from its start, where its drive and folders are.
void CourierbaySettingsDialog::setTemplatePath(int edit, const QString& path) {
  m_templateEdits[edit]->setText(path);
  m_templateEdits[edit]->setCursorPosition(0);
}

// The paths are settings of the server: without them loaded they can be neither chosen nor saved.
void CourierbaySettingsDialog::disableTemplatePaths() {
  for (QLineEdit* edit : m_templateEdits) edit->setEnabled(false);
  for (QToolButton* browse : m_browseButtons) browse->setEnabled(false);
}

void CourierbaySettingsDialog::showTemplatePaths(const CourierbaySettings& settings) {
  for (int edit = 0; edit < int(m_templateEdits.size()); ++edit)
    setTemplatePath(edit, settings.*kTemplateEdits[edit].field);
}

void CourierbaySettingsDialog::readTemplatePaths(CourierbaySettings& settings) const {
  for (int edit = 0; edit < int(m_templateEdits.size()); ++edit)
    settings.*kTemplateEdits[edit].field = m_templateEdits[edit]->text();
}

// The chosen file is taken as it is: it need not be a template the service can read.
void CourierbaySettingsDialog::browseForTemplate(int edit) {
  const QString current = m_templateEdits[edit]->text();
  const QString chosen = executeTemplateFileDialog(
      {TemplateFileDialog::dkOpen, QString::fromLatin1(kTemplateEdits[edit].browseTitle),
       current.isEmpty() ? m_defaultTemplateFolder : extractFilePath(current)});
  if (!chosen.isEmpty()) setTemplatePath(edit, chosen);
}

void CourierbaySettingsDialog::editTemplate(int edit) {
  const TemplateEdit& row = kTemplateEdits[edit];
  const std::unique_ptr<TemplateEditorDialog> editor =
      row.createEditor(nullptr, m_templateEdits[edit]->text(), row.messageType);
  runModalDialog(*editor);
  if (!editor->templateFilename().isEmpty()) setTemplatePath(edit, editor->templateFilename());
}

// Writes the group's two default templates into the templates folder, made when it is missing; a
// failed write ends the action before anything later is written or shown.
void CourierbaySettingsDialog::recreateTemplate(int group) {
  const TemplateGroup& row = kTemplateGroups[group];
  if (!confirmYesNo(QStringLiteral("This option will recreate the default %1 templates.  If the "
                                   "templates already exist then they will be overwritten.\n\n"
                                   "Are you sure you want to continue?")
                        .arg(QString::fromLatin1(row.method))))
    return;
  ensureProgramFolder(ProgramFolder::Templates);
  const QString folder = getSettingsFolder() + QStringLiteral("\\Templates\\");
  const QString phoneFile = folder + QString::fromLatin1(row.phoneFile);
  const QString textFile = folder + QString::fromLatin1(row.textFile);
  row.writePhoneTemplate(phoneFile);
  row.writeTextTemplate(textFile);
  setTemplatePath(row.phoneEdit, phoneFile);
  setTemplatePath(row.phoneEdit + 1, textFile);
}
