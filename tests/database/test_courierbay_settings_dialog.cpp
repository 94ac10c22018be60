// The Courierbay settings dialog against the server: loading with clamped values, saving what
// the controls hold, an unreachable server, the Recreate buttons, browsing, the editors, Help.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "courierbay/CourierbaySettingsDialog.h"
#include "courierbay/TemplateEditorDialog.h"
#include "database/DatabaseConnect.h"
#include "support/ModalAnswerer.h"
#include "support/TemplateDialogAnswers.h"
#include "support/TestDatabase.h"

// Readable values in failure messages.
void printTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

using Answers = std::deque<QMessageBox::StandardButton>;

const QString kTemplates = "C:\\Users\\Public\\Documents\\Norvalex Software\\Ringlark 5\\Templates";
const QString kColumns =
    "active, processemails, processsms, processpushover, processchecktime, tempdirectory, "
    "detailedlog, limitlogs, maximumlogcount, logsmsrequests, autorefreshlog, "
    "autorefreshmessagequeue, emailsubjectformat, emailsubject, emailsubjectfield, sendername, "
    "emailphonemessagetemplate, emailtextmessagetemplate, smsphonemessagetemplate, "
    "smstextmessagetemplate, pushoverphonemessagetemplate, pushovertextmessagetemplate, "
    "doservicecheck";
const QString kStoredPaths =
    "D:\\T\\EP.template|D:\\T\\ET.template|D:\\T\\SP.template|D:\\T\\ST.template|"
    "D:\\T\\PP.template|D:\\T\\PT.template";
const char* const kTemplateEdits[] = {"edtEmailPhoneTemplate",      "edtEmailTextTemplate",
                                      "edtSMSPhoneMessageTemplate", "edtSMSTextMessageTemplate",
                                      "edtPushoverPhoneTemplate",   "edtPushoverTextTemplate"};
const char* const kCheckBoxes[] = {"chkActive",          "chkProcessEmails", "chkProcessSMS",
                                   "chkProcessPushover", "chkDetailedLog",   "chkLimitLogs",
                                   "chkLogSMSRequests"};

class CourierbaySettingsDialogTest : public DatabaseTest {
 protected:
  // A stored row with every value away from the form's own.
  void storeRow(int checkTime, int maximumLogs, int subjectField) {
    db.exec("INSERT INTO courierbay.settings (" + kColumns +
                ") VALUES (true, false, true, false, $1, 'C:\\Work', false, true, $2, true, true, "
                "true, 2, 'Hi', $3, 'Reception', 'D:\\T\\EP.template', 'D:\\T\\ET.template', "
                "'D:\\T\\SP.template', 'D:\\T\\ST.template', 'D:\\T\\PP.template', "
                "'D:\\T\\PT.template', false)",
            {checkTime, maximumLogs, subjectField});
  }
  // The stored row; the working folder counts as empty whether it is NULL or ''.
  QString storedRow() {
    QString columns = kColumns;
    columns.replace(" tempdirectory,", " coalesce(tempdirectory, ''),");
    return db.value("SELECT concat_ws('|', " + columns + ") FROM courierbay.settings").toString();
  }
  int storedRows() { return db.value("SELECT count(*) FROM courierbay.settings").toInt(); }

  // Shows the window and lets it load, as it does once it is on screen.
  void open() {
    form = std::make_unique<CourierbaySettingsDialog>();
    form->show();
    QCoreApplication::processEvents();
  }
  template <class Widget>
  Widget* find(const char* name) {
    Widget* widget = form->findChild<Widget*>(name);
    EXPECT_TRUE(widget) << name;
    return widget;
  }
  // Near the left end, where a check box has its box.
  void click(const char* name) {
    QAbstractButton* button = find<QAbstractButton>(name);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qMin(8, button->width() / 2), button->height() / 2));
  }
  void showPage(int page) {
    QTabBar* tabs = find<QTabWidget>("pgcSettings")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
  }
  QString editText(const char* name) { return find<QLineEdit>(name)->text(); }
  void retype(const char* name, const QString& text) {
    QLineEdit* edit = find<QLineEdit>(name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  QStringList checkedBoxes() {
    QStringList checked;
    for (const char* name : kCheckBoxes)
      if (find<QCheckBox>(name)->isChecked()) checked << name;
    return checked;
  }
  QString chosenSubjectItem() {
    for (auto* item : find<QGroupBox>("grpEmailSubject")->findChildren<QRadioButton*>())
      if (item->isChecked()) return item->text();
    return "none";
  }
  QString templatePath(const QString& file) { return kTemplates + "\\" + file; }
  QByteArray readFile(const QString& path) {
    return QByteArray::fromStdString(machine.readFile(path.toStdWString()));
  }
  bool exists(const QString& path) {
    return std::filesystem::exists(machine.host().nativePath(path.toStdWString()));
  }
  void createFolder(const QString& path) {
    std::filesystem::create_directories(machine.host().nativePath(path.toStdWString()));
  }
  // A failed load: a line says why, and nothing can be edited or saved.
  void expectNothingToSave() {
    EXPECT_TRUE(find<QLabel>("lblStatus")->isVisible());
    EXPECT_EQ(find<QLabel>("lblStatus")->text(),
              "The Courierbay settings could not be loaded from the server, so they cannot be "
              "changed or saved. Close this window and try again.");
    EXPECT_FALSE(find<QPushButton>("btnOk")->isEnabled());
    EXPECT_FALSE(find<QCheckBox>("chkActive")->isEnabled());
    EXPECT_FALSE(find<QLineEdit>("edtSMSTextMessageTemplate")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("btnBrowseSMSTextMessageTemplate")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("btnCancel")->isEnabled());
    // The template files need no server.
    EXPECT_TRUE(find<QToolButton>("btnEditSMSTextMessageTemplate")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("btnRecreateSMSTemplates")->isEnabled());
  }
  bool sessionClosed() {
    return waitFor([this] { return db.loginSessions() == 0; });
  }

  std::unique_ptr<CourierbaySettingsDialog> form;
};

TEST_F(CourierbaySettingsDialogTest, StoredValuesShowClampedAndOkStoresThemClampedKeepingTheFlags) {
  struct Case {
    int checkTime, maximumLogs;
    int shownCheckTime, shownMaximumLogs;
  };
  for (const Case& c : {Case{0, 250, 1, 100}, Case{250, -3, 100, 1}}) {
    SCOPED_TRACE(c.checkTime);
    db.reseed();
    storeRow(c.checkTime, c.maximumLogs, 7);
    ModalAnswerer answerer;
    open();
    EXPECT_EQ(find<QSpinBox>("edtCheckTime")->value(), c.shownCheckTime);
    EXPECT_EQ(find<QSpinBox>("edtMaximumLogs")->value(), c.shownMaximumLogs);
    EXPECT_EQ(find<QComboBox>("comEmailSubjectField")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>("comEmailSubjectField")->currentText(), "");
    EXPECT_EQ(checkedBoxes(),
              QStringList({"chkActive", "chkProcessSMS", "chkLimitLogs", "chkLogSMSRequests"}));
    EXPECT_EQ(chosenSubjectItem(), "Use Field for Subject:");
    EXPECT_EQ(editText("edtEmailSubject"), "Hi");
    EXPECT_EQ(editText("edtPushoverTextTemplate"), "D:\\T\\PT.template");
    EXPECT_EQ(find<QTabWidget>("pgcSettings")->currentIndex(), 0);

    click("btnOk");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The service options no control edits keep their stored values; the working folder is
    // saved empty; the sender, which the dialog never sends, stays.
    EXPECT_EQ(storedRow(), QString("t|f|t|f|%1||f|t|%2|t|t|t|2|Hi|-1|Reception|%3|f")
                               .arg(c.shownCheckTime)
                               .arg(c.shownMaximumLogs)
                               .arg(kStoredPaths));
    EXPECT_EQ(answerer.texts(), QStringList());
  }
}

// A text field would cut its text to 32,767 characters: an untouched subject must come back whole.
TEST_F(CourierbaySettingsDialogTest, AnUntouchedLongSubjectIsStoredUnchanged) {
  storeRow(5, 30, 0);
  const QString subject = QString(40000, u'x') + "end";
  db.exec("UPDATE courierbay.settings SET emailsubject = $1", {subject});
  open();
  EXPECT_EQ(editText("edtEmailSubject").size(), subject.size());
  click("btnOk");
  EXPECT_EQ(db.value("SELECT emailsubject FROM courierbay.settings").toString(), subject);
}

TEST_F(CourierbaySettingsDialogTest, OkStoresWhatThePersonChanged) {
  open();  // nothing stored yet: the defaults
  EXPECT_EQ(checkedBoxes(), QStringList{"chkLimitLogs"});
  EXPECT_EQ(chosenSubjectItem(), "Use Custom Subject:");
  EXPECT_EQ(find<QComboBox>("comEmailSubjectField")->currentText(), "Caller");

  click("chkActive");
  click("chkProcessSMS");
  QSpinBox* checkTime = find<QSpinBox>("edtCheckTime");
  QTest::keyClick(checkTime, Qt::Key_Up);      // 5 -> 6
  QTest::keyClick(checkTime, Qt::Key_PageUp);  // 16
  QTest::keyClicks(checkTime, "9");            // no typing
  QWheelEvent wheel(QPointF(5, 5), checkTime->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(checkTime, &wheel);  // 17
  EXPECT_EQ(checkTime->value(), 17);
  for (int i = 0; i < 4; ++i) QTest::keyClick(find<QSpinBox>("edtMaximumLogs"), Qt::Key_PageDown);
  EXPECT_EQ(find<QSpinBox>("edtMaximumLogs")->value(), 1);  // 30, 20, 10, 1, 1
  QTest::mouseClick(find<QGroupBox>("grpEmailSubject")->findChildren<QRadioButton*>().at(2),
                    Qt::LeftButton);
  retype("edtEmailSubject", "Urgent: it's 'quoted'");
  for (int i = 0; i < 2; ++i)
    QTest::keyClick(find<QComboBox>("comEmailSubjectField"), Qt::Key_Down);
  showPage(1);
  retype("edtSMSTextMessageTemplate", "E:\\Mine\\sms.template");

  click("btnOk");
  const QString defaults = kTemplates + "\\%1MessageTemplate.template";
  EXPECT_EQ(
      storedRow(),
      QStringList({"t|f|t|f|17||f|t|1|f|f|f|2|Urgent: it's 'quoted'|2", defaults.arg("EmailPhone"),
                   defaults.arg("EmailText"), defaults.arg("SMSPhone"), "E:\\Mine\\sms.template",
                   defaults.arg("PushoverPhone"), defaults.arg("PushoverText"), "t"})
          .join('|'));
}

TEST_F(CourierbaySettingsDialogTest, AnUnreachableServerLeavesTheFormValuesAndNothingToSave) {
  storeRow(9, 9, 1);
  dmMain->setServerIPAddress(TestDatabase::unreachableAddress());
  ModalAnswerer answerer;
  open();
  const QString connectError = QString::fromLatin1(kConnectErrorText);
  EXPECT_EQ(answerer.texts(), QStringList{connectError});
  // The error comes over the window, not before it.
  EXPECT_TRUE(answerer.seen.value(0).windowsShown.contains(form.get()));
  EXPECT_EQ(checkedBoxes(), QStringList());
  EXPECT_EQ(find<QSpinBox>("edtCheckTime")->value(), 1);
  EXPECT_EQ(find<QSpinBox>("edtMaximumLogs")->value(), 1);
  EXPECT_EQ(chosenSubjectItem(), "Use Message Subject");
  EXPECT_EQ(editText("edtEmailSubject"), "Message from Ringlark.");
  EXPECT_EQ(find<QComboBox>("comEmailSubjectField")->currentIndex(), -1);
  for (const char* edit : kTemplateEdits) EXPECT_EQ(editText(edit), "") << edit;

  expectNothingToSave();

  // The server is back when OK is pressed: the settings the dialog never loaded stay as stored.
  const QString stored = storedRow();
  dmMain->setServerIPAddress(db.serverAddress());
  click("btnOk");
  QTest::keyClick(form.get(), Qt::Key_Return);  // the default button is Cancel now
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(storedRow(), stored);
  EXPECT_EQ(answerer.texts(), QStringList{connectError});
}

TEST_F(CourierbaySettingsDialogTest, TheTemplateFilesNeedNoServer) {
  dmMain->setServerIPAddress(TestDatabase::unreachableAddress());
  ModalAnswerer answerer({QMessageBox::Ok, QMessageBox::Yes});
  open();
  showPage(1);
  click("btnRecreateSMSTemplates");
  EXPECT_EQ(answerer.texts().size(), 2);
  EXPECT_EQ(readFile(templatePath("SMSTextMessageTemplate.template")), "<message>\r\n");
  EXPECT_EQ(editText("edtSMSTextMessageTemplate"), templatePath("SMSTextMessageTemplate.template"));
  EXPECT_FALSE(find<QPushButton>("btnOk")->isEnabled());
}

// The server refuses the load: its message goes to the error report, the dialog says that it
// cannot save, and the session is closed all the same.
TEST_F(CourierbaySettingsDialogTest, AServerErrorOnLoadLeavesNothingToSaveAndClosesTheSession) {
  storeRow(9, 9, 1);
  const QString stored = storedRow();
  db.exec("REVOKE EXECUTE ON FUNCTION \"LoadCourierbaySettings\" FROM ringlark_client");
  ModalAnswerer answerer;
  open();
  db.exec("GRANT EXECUTE ON FUNCTION \"LoadCourierbaySettings\" TO ringlark_client");
  ASSERT_EQ(answerer.seen.size(), 1);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(answerer.seen[0].text.contains("permission denied"))
      << answerer.seen[0].text.toStdString();
  EXPECT_TRUE(sessionClosed());
  expectNothingToSave();
  click("btnOk");
  EXPECT_TRUE(form->isVisible());
  click("btnCancel");
  EXPECT_EQ(storedRow(), stored);
}

TEST_F(CourierbaySettingsDialogTest, AServerErrorOnSaveEndsInTheErrorReportAndTheDialogCloses) {
  open();
  db.exec("REVOKE EXECUTE ON FUNCTION \"SaveCourierbaySettings\" FROM ringlark_client");
  ModalAnswerer answerer;
  click("btnOk");
  db.exec("GRANT EXECUTE ON FUNCTION \"SaveCourierbaySettings\" TO ringlark_client");
  ASSERT_EQ(answerer.seen.size(), 1);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(answerer.seen[0].text.contains("permission denied"))
      << answerer.seen[0].text.toStdString();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(storedRows(), 0);
  EXPECT_TRUE(sessionClosed());
}

// The templates folder is made when it is missing, as on a computer where it was never made.
TEST_F(CourierbaySettingsDialogTest, RecreateSMSWritesBothFilesAndShowsTheirPaths) {
  storeRow(5, 5, 0);
  open();
  showPage(1);
  const QString question =
      "This option will recreate the default SMS templates.  If the templates already exist then "
      "they will be overwritten.\n\nAre you sure you want to continue?";
  const QString phone = templatePath("SMSPhoneMessageTemplate.template");
  const QString text = templatePath("SMSTextMessageTemplate.template");
  {
    ModalAnswerer answerer({QMessageBox::No});
    click("btnRecreateSMSTemplates");
    EXPECT_EQ(answerer.texts(), QStringList{question});
    EXPECT_EQ(answerer.seen.value(0).icon, QMessageBox::Question);
  }
  EXPECT_FALSE(exists(kTemplates));
  EXPECT_EQ(editText("edtSMSPhoneMessageTemplate"), "D:\\T\\SP.template");

  // Made in a missing folder, then written over an older file.
  ModalAnswerer answerer({QMessageBox::Yes, QMessageBox::Yes});
  click("btnRecreateSMSTemplates");
  EXPECT_EQ(readFile(text), "<message>\r\n");
  machine.writeFile(phone.toStdWString(), std::string(300, 'x'));
  click("btnRecreateSMSTemplates");
  EXPECT_EQ(answerer.texts(), QStringList({question, question}));
  EXPECT_EQ(readFile(phone), "<caller> from <company> called.  Please call on <phone>.\r\n");
  EXPECT_EQ(readFile(text), "<message>\r\n");
  EXPECT_EQ(editText("edtSMSPhoneMessageTemplate"), phone);
  EXPECT_EQ(editText("edtSMSTextMessageTemplate"), text);
  EXPECT_EQ(editText("edtPushoverPhoneTemplate"), "D:\\T\\PP.template");

  const QString stored = storedRow();
  click("btnCancel");  // the new paths are not stored
  EXPECT_EQ(storedRow(), stored);
}

TEST_F(CourierbaySettingsDialogTest, AFailedRecreateEndsInTheErrorReportAndWritesNothingAfter) {
  storeRow(5, 5, 0);
  struct Case {
    const char* name;
    bool fileForFolder;  // a file stands where the templates folder goes
    bool phoneBlocked;   // a folder stands where the phone template goes
  };
  const QString phone = templatePath("PushoverPhoneMessageTemplate.template");
  const QString text = templatePath("PushoverTextMessageTemplate.template");
  for (const Case& c :
       {Case{"a file for the folder", true, false}, Case{"phone blocked", false, true}}) {
    SCOPED_TRACE(c.name);
    if (c.fileForFolder) machine.writeFile(kTemplates.toStdWString(), "not a folder");
    if (c.phoneBlocked) {
      std::filesystem::remove(machine.host().nativePath(kTemplates.toStdWString()));
      createFolder(phone);
    }
    open();
    showPage(1);
    ModalAnswerer answerer({QMessageBox::Yes});
    click("btnRecreatePushoverTemplates");
    ASSERT_EQ(answerer.seen.size(), 2);
    EXPECT_EQ(answerer.seen[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.seen[1].text.startsWith("Cannot create file \"" + phone + "\""))
        << answerer.seen[1].text.toStdString();
    EXPECT_FALSE(exists(text));
    EXPECT_EQ(editText("edtPushoverPhoneTemplate"), "D:\\T\\PP.template");
    EXPECT_EQ(editText("edtPushoverTextTemplate"), "D:\\T\\PT.template");
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(CourierbaySettingsDialogTest, BrowseStartsInTheFolderOfTheEditOrInTheTemplatesFolder) {
  struct Case {
    const char* edit;
    QString text, title, startFolder;
  };
  const Case cases[] = {
      {"edtSMSTextMessageTemplate", "", "Select an SMS Message Template", kTemplates},
      {"edtEmailPhoneTemplate", "C:\\Gone\\missing.template", "Select a Phone Message Template",
       "C:\\Gone\\"},
      {"edtPushoverTextTemplate", "D:\\T\\PT.template", "Select a Text Message Template",
       "D:\\T\\"},
  };
  open();
  showPage(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    retype(c.edit, c.text);
    const QString chosen = "C:\\Chosen\\picked.txt";
    TemplateDialogAnswers dialogs({"", chosen});
    const QString button = QString("btnBrowse") + (c.edit + 3);
    click(button.toLatin1().constData());  // cancelled
    EXPECT_EQ(editText(c.edit), c.text);
    click(button.toLatin1().constData());
    EXPECT_EQ(editText(c.edit), chosen);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].Kind, TemplateFileDialog::dkOpen);
    EXPECT_EQ(dialogs.asked[0].Title, c.title);
    EXPECT_EQ(dialogs.asked[0].InitialDir, c.startFolder);
  }
}

TEST_F(CourierbaySettingsDialogTest, TheEditorButtonOpensItsEditorAndTakesBackItsFile) {
  storeRow(5, 5, 0);
  db.exec("UPDATE courierbay.settings SET smsphonemessagetemplate = 'C:\\Missing\\gone.template'");
  machine.writeFile(L"C:\\Ringlark5Server\\ControlCenter.exe", "");
  open();
  showPage(1);

  struct Seen {
    QString caption, messageType;
  };
  // Saves "Hi " and a tag under the name the save dialog gives, or only closes.
  auto drive = [](Seen& seen, bool save) {
    return [&seen, save](QWidget* modal) {
      auto* editor = qobject_cast<TemplateEditorDialog*>(modal);
      if (!editor || !seen.caption.isEmpty()) return;
      seen = {editor->windowTitle(),
              editor->findChild<QComboBox*>("comMessageType")->currentText()};
      auto* bar = editor->findChild<QToolBar*>();
      auto click = [&](const char* action) {
        QTest::mouseClick(bar->widgetForAction(editor->findChild<QAction*>(action)),
                          Qt::LeftButton);
      };
      if (save) {
        QTest::keyClicks(editor->findChild<QPlainTextEdit*>("mmoTemplate"), "Hi <caller>");
        click("actSave");
      }
      click("actClose");
    };
  };

  const QString chosen = "C:\\Ringlark5Server\\Sms.template";
  TemplateDialogAnswers dialogs({chosen});
  {
    Seen seen;
    ModalAnswerer answerer;
    answerer.onDialog = drive(seen, true);
    click("btnEditSMSPhoneMessageTemplate");
    EXPECT_EQ(seen.caption, "SMS Template Editor");  // the stored file does not exist
    EXPECT_EQ(seen.messageType, "Phone Message");
  }
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].InitialDir, "C:\\Ringlark5Server\\");
  EXPECT_EQ(readFile(chosen), "Hi <caller>\r\n");
  EXPECT_EQ(editText("edtSMSPhoneMessageTemplate"), chosen);

  {
    Seen seen;
    ModalAnswerer answerer;
    answerer.onDialog = drive(seen, false);
    click("btnEditEmailTextTemplate");
    EXPECT_EQ(seen.caption, "Email Template Editor");
    EXPECT_EQ(seen.messageType, "Text Message");
  }
  EXPECT_EQ(editText("edtEmailTextTemplate"), "D:\\T\\ET.template");
}

TEST_F(CourierbaySettingsDialogTest, HelpFollowsThePage) {
  open();
  click("btnHelp");
  showPage(1);
  click("btnHelp");
  const auto launches = machine.host().launches();
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[0].parameters, L"\"index.html?Courierbay-Settings.html\"");
  EXPECT_EQ(launches[1].parameters, L"\"index.html?Message_Templates.html\"");
  EXPECT_EQ(launches[1].verb, L"RunAs");
  EXPECT_EQ(launches[1].file, L"TessivanHelp.exe");
}

}  // namespace
