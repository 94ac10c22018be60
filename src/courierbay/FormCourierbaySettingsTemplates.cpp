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

#include "common/CommonMethods.h"
#include "common/Globals.h"
#include "courierbay/EmailTemplateEditor.h"
#include "courierbay/FormCourierbaySettings.h"
#include "courierbay/PushoverTemplateEditor.h"
#include "courierbay/SMSTemplateEditor.h"
#include "courierbay/TemplateFileDialog.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedWidget.h"
#include "widgets/Reported.h"
#include "widgets/SettingBinding.h"

namespace {

using S = TCourierbaySettings;
using TEditorFactory = std::unique_ptr<TfrmTemplateEditor> (*)(QWidget*, const QString&, int);
// The value goes to the template editors as a plain int and also decides the label in front of the
// path.
enum TMessageType { mtPhone = 0, mtText = 1 };

const char kPhoneTitle[] = "Select a Phone Message Template";
const char kTextTitle[] = "Select a Text Message Template";
const char kSMSTitle[] = "Select an SMS Message Template";

// Describes one path edit. A row's position is the edit index used throughout this page: in
// FTemplateEdits, in FBrowseButtons and in the click handlers. The loops over the paths run to the
// size of FTemplateEdits, so the table must have as many rows as that array.
struct TTemplateEdit {
  // Must begin with "edt", because AddTemplateRow cuts off three characters to name the row's
  // buttons.
  const char* Name;
  // Ties the edit to its setting, so that showing and reading the paths need no code for each
  // field.
  QString S::*Field;
  const char* BrowseTitle;
  TEditorFactory CreateEditor;
  int MessageType;
};

// Each group holds a phone template edit followed by its text template edit.
const TTemplateEdit kTemplateEdits[] = {
    {"edtEmailPhoneTemplate", &S::EmailPhoneMessageTemplate, kPhoneTitle,
     &TfrmEmailTemplateEditor::CreateEx, mtPhone},
    {"edtEmailTextTemplate", &S::EmailTextMessageTemplate, kTextTitle,
     &TfrmEmailTemplateEditor::CreateEx, mtText},
    {"edtSMSPhoneMessageTemplate", &S::SMSPhoneMessageTemplate, kSMSTitle,
     &TfrmSMSTemplateEditor::CreateEx, mtPhone},
    {"edtSMSTextMessageTemplate", &S::SMSTextMessageTemplate, kSMSTitle,
     &TfrmSMSTemplateEditor::CreateEx, mtText},
    {"edtPushoverPhoneTemplate", &S::PushoverPhoneMessageTemplate, kPhoneTitle,
     &TfrmPushoverTemplateEditor::CreateEx, mtPhone},
    {"edtPushoverTextTemplate", &S::PushoverTextMessageTemplate, kTextTitle,
     &TfrmPushoverTemplateEditor::CreateEx, mtText},
};

// Describes one group box with its Recreate button, and the two files which that button writes.
struct TTemplateGroup {
  const char* Caption;
  const char* Button;
  const char* Method;  // as the Recreate button and its question name it
  // An index into kTemplateEdits. The SMS group has 2, so it owns edits 2 and 3.
  int PhoneEdit;       // the text template's edit follows it
  const char* PhoneFile;
  void (*WritePhoneTemplate)(const QString&);
  const char* TextFile;
  void (*WriteTextTemplate)(const QString&);
};

// The order here is the order of the groups and of the buttons on the page. SMS and Pushover share
// CreateDefaultTextTemplate, so a change to that function changes the default text template of
// both.
const TTemplateGroup kTemplateGroups[] = {
    {"Email Templates", "btnRecreateEmailTemplates", "Email", 0,
     "EmailPhoneMessageTemplate.template", CreateDefaultEmailPhoneTemplate,
     "EmailTextMessageTemplate.template", CreateDefaultEmailTextTemplate},
    {"SMS Message Templates", "btnRecreateSMSTemplates", "SMS", 2,
     "SMSPhoneMessageTemplate.template", CreateDefaultSMSPhoneTemplate,
     "SMSTextMessageTemplate.template", CreateDefaultTextTemplate},
    {"Pushover Message Templates", "btnRecreatePushoverTemplates", "Pushover", 4,
     "PushoverPhoneMessageTemplate.template", CreateDefaultPushoverPhoneTemplate,
     "PushoverTextMessageTemplate.template", CreateDefaultTextTemplate},
};

QToolButton* EditButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                        const QString& toolTip, const QString& hint) {
  auto* button = NewNamed<QToolButton>(name, parent);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(toolTip);
  button->setStatusTip(hint);
  return button;
}

}  // namespace

QWidget* TfrmCourierbaySettings::CreateTemplatesPage() {
  auto* page = NewNamed<QWidget>("tabTemplates", this);
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  for (int group = 0; group < int(std::size(kTemplateGroups)); ++group) {
    const TTemplateGroup& row = kTemplateGroups[group];
    layout->addWidget(CreateTemplateGroup(page, QString::fromLatin1(row.Caption), row.PhoneEdit));
    auto* button = NewNamed<QPushButton>(
        row.Button, QStringLiteral("Recreate %1 Templates").arg(row.Method), page);
    // A push button in a dialog is an auto-default button: with the focus on it, Enter would press
    // it instead of OK.
    button->setAutoDefault(false);
    // The group number is captured by value, because the loop variable has moved on and ended by
    // the time of a click.
    connect(button, &QPushButton::clicked, this,
            Reported(this, [this, group] { RecreateClick(group); }));
    buttons->addWidget(button);
  }
  layout->addStretch();
  layout->addLayout(buttons);
  return page;
}

QGroupBox* TfrmCourierbaySettings::CreateTemplateGroup(QWidget* page, const QString& caption,
                                                       int firstEdit) {
  auto* group = new QGroupBox(caption, page);
  auto* layout = new QGridLayout(group);
  layout->setHorizontalSpacing(2);
  layout->setColumnStretch(1, 1);
  for (int line : {0, 1}) AddTemplateRow(group, layout, line, firstEdit + line);
  return group;
}

void TfrmCourierbaySettings::AddTemplateRow(QGroupBox* group, QGridLayout* layout, int line,
                                            int edit) {
  const TTemplateEdit& row = kTemplateEdits[edit];
  auto* label = new QLabel(row.MessageType == mtPhone ? QStringLiteral("Phone Message Template:")
                                                      : QStringLiteral("Text Message Template:"),
                           group);
  label->setContentsMargins(0, 0, 6, 0);
  FTemplateEdits[edit] = NewNamed<QLineEdit>(row.Name, group);
  HoldWholeText(FTemplateEdits[edit]);
  // For example, "edtSMSTextMessageTemplate" gives "btnBrowseSMSTextMessageTemplate" and
  // "btnEditSMSTextMessageTemplate".
  const QString suffix = QString::fromLatin1(row.Name).mid(3);  // without "edt"
  QToolButton* browse = FBrowseButtons[edit] =
      EditButton(group, QStringLiteral("btnBrowse") + suffix, QStyle::SP_DirOpenIcon,
                 QStringLiteral("Browse for template file"),
                 QStringLiteral("Browse for the message template file."));
  // Only the browse button is kept in a member, for DisableTemplatePaths to reach; the editor
  // button stays enabled for the dialog's whole life.
  QToolButton* editor = EditButton(
      group, QStringLiteral("btnEdit") + suffix, QStyle::SP_FileDialogContentsView,
      QStringLiteral("Template Editor"), QStringLiteral("Create or edit a message template file."));
  connect(browse, &QToolButton::clicked, this, Reported(this, [this, edit] { BrowseClick(edit); }));
  connect(editor, &QToolButton::clicked, this, Reported(this, [this, edit] { EditorClick(edit); }));
  layout->addWidget(label, line, 0);
  layout->addWidget(FTemplateEdits[edit], line, 1);
  layout->addWidget(browse, line, 2);
  layout->addWidget(editor, line, 3);
}

// A path is shown from its start, where its drive and folders are.
void TfrmCourierbaySettings::SetTemplatePath(int edit, const QString& path) {
  FTemplateEdits[edit]->setText(path);
  // setText leaves the cursor at the end, which would scroll a long path to its file name.
  FTemplateEdits[edit]->setCursorPosition(0);
}

// The paths are settings of the server: without them loaded they can be neither chosen nor saved.
void TfrmCourierbaySettings::DisableTemplatePaths() {
  for (QLineEdit* edit : FTemplateEdits) edit->setEnabled(false);
  for (QToolButton* browse : FBrowseButtons) browse->setEnabled(false);
}

void TfrmCourierbaySettings::ShowTemplatePaths(const TCourierbaySettings& ASettings) {
  for (int edit = 0; edit < int(FTemplateEdits.size()); ++edit)
    SetTemplatePath(edit, ASettings.*kTemplateEdits[edit].Field);
}

// The reverse of ShowTemplatePaths. The text is taken as it stands, so a cleared edit saves an
// empty path.
void TfrmCourierbaySettings::ReadTemplatePaths(TCourierbaySettings& ASettings) const {
  for (int edit = 0; edit < int(FTemplateEdits.size()); ++edit)
    ASettings.*kTemplateEdits[edit].Field = FTemplateEdits[edit]->text();
}

// The chosen file is taken as it is: it need not be a template the service can read.
void TfrmCourierbaySettings::BrowseClick(int edit) {
  const QString current = FTemplateEdits[edit]->text();
  // Browsing starts in the folder of the current path, or in the default templates folder when
  // there is none. An empty result leaves the edit unchanged, and a chosen path reaches the server
  // only with OK.
  const QString chosen = ExecuteTemplateFileDialog(
      {TTemplateFileDialog::dkOpen, QString::fromLatin1(kTemplateEdits[edit].BrowseTitle),
       current.isEmpty() ? FDefaultTemplateFolder : ExtractFilePath(current)});
  if (!chosen.isEmpty()) SetTemplatePath(edit, chosen);
}

void TfrmCourierbaySettings::EditorClick(int edit) {
  const TTemplateEdit& row = kTemplateEdits[edit];
  // The editor has no parent widget; the unique_ptr owns it and destroys it when the handler ends,
  // so its file name has to be read before then.
  const std::unique_ptr<TfrmTemplateEditor> editor =
      row.CreateEditor(nullptr, FTemplateEdits[edit]->text(), row.MessageType);
  editor->exec();
  // The result of exec is not consulted: whatever file name the editor holds when it closes goes
  // into the edit, and an empty one leaves the old path in place.
  if (!editor->TemplateFilename().isEmpty()) SetTemplatePath(edit, editor->TemplateFilename());
}

// Writes the group's two default templates into the templates folder, made when it is missing; a
// failed write ends the action before anything later is written or shown.
void TfrmCourierbaySettings::RecreateClick(int group) {
  const TTemplateGroup& row = kTemplateGroups[group];
  if (!ConfirmYesNo(QStringLiteral("This option will recreate the default %1 templates.  If the "
                                   "templates already exist then they will be overwritten.\n\n"
                                   "Are you sure you want to continue?")
                        .arg(QString::fromLatin1(row.Method))))
    return;
  // The same folder as FDefaultTemplateFolder, here with a closing backslash so that the file
  // names can be appended directly.
  const QString folder = GetSettingsFolder() + QStringLiteral("\\Templates\\");
  ForceDirectories(folder);
  const QString phoneFile = folder + QString::fromLatin1(row.PhoneFile);
  const QString textFile = folder + QString::fromLatin1(row.TextFile);
  // The files are replaced at once, and a later Cancel does not bring the old ones back. If the
  // second write throws, the phone file is already new while both edits still show their earlier
  // paths.
  row.WritePhoneTemplate(phoneFile);
  row.WriteTextTemplate(textFile);
  // Both edits now point to the default files, in place of any other path chosen before. The
  // stored settings follow only when OK saves them.
  SetTemplatePath(row.PhoneEdit, phoneFile);
  SetTemplatePath(row.PhoneEdit + 1, textFile);
}
