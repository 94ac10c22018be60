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
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "courierbay/CourierbaySettingsDialog.h"
#include "courierbay/TemplateEditorDialog.h"
#include "database/DatabaseConnect.h"
#include "support/CaseTrace.h"
#include "support/DatabaseTestMain.h"
#include "support/ModalAnswerer.h"
#include "support/TemplateDialogAnswers.h"
#include "support/TestDatabase.h"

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

}  // namespace

class CourierbaySettingsDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void storedValuesShowClampedAndOkStoresThemClampedKeepingTheFlags();
  void anUntouchedLongSubjectIsStoredUnchanged();
  void okStoresWhatThePersonChanged();
  void anUnreachableServerLeavesTheFormValuesAndNothingToSave();
  void theTemplateFilesNeedNoServer();
  void aServerErrorOnLoadLeavesNothingToSaveAndClosesTheSession();
  void aServerErrorOnSaveEndsInTheErrorReportAndTheDialogCloses();
  void recreateSMSWritesBothFilesAndShowsTheirPaths();
  void aFailedRecreateEndsInTheErrorReportAndWritesNothingAfter();
  void browseStartsInTheFolderOfTheEditOrInTheTemplatesFolder();
  void theEditorButtonOpensItsEditorAndTakesBackItsFile();
  void helpFollowsThePage();

 private:
  // A stored row with every value away from the form's own.
  void storeRow(int checkTime, int maximumLogs, int subjectField) {
    fixture->db.exec(
        "INSERT INTO courierbay.settings (" + kColumns +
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
    return fixture->db.value("SELECT concat_ws('|', " + columns + ") FROM courierbay.settings")
        .toString();
  }
  int storedRows() { return fixture->db.value("SELECT count(*) FROM courierbay.settings").toInt(); }

  // Shows the window and lets it load, as it does once it is on screen.
  void open() {
    form = std::make_unique<CourierbaySettingsDialog>(fixture->database);
    form->show();
    QCoreApplication::processEvents();
  }
  // A child every caller relies on: without it the run ends here, with its name.
  template <class Widget>
  Widget* find(const char* name) {
    Widget* widget = form->findChild<Widget*>(name);
    if (!widget) throw std::logic_error(std::string("no widget ") + name);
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
    return QByteArray::fromStdString(fixture->machine.readFile(path.toStdWString()));
  }
  bool exists(const QString& path) {
    return std::filesystem::exists(fixture->machine.host().nativePath(path.toStdWString()));
  }
  void createFolder(const QString& path) {
    std::filesystem::create_directories(fixture->machine.host().nativePath(path.toStdWString()));
  }
  // A failed load: a line says why, and nothing can be edited or saved.
  void expectNothingToSave() {
    QVERIFY(find<QLabel>("lblStatus")->isVisible());
    QCOMPARE(find<QLabel>("lblStatus")->text(),
             "The Courierbay settings could not be loaded from the server, so they cannot be "
             "changed or saved. Close this window and try again.");
    QVERIFY(!find<QPushButton>("btnOk")->isEnabled());
    QVERIFY(!find<QCheckBox>("chkActive")->isEnabled());
    QVERIFY(!find<QLineEdit>("edtSMSTextMessageTemplate")->isEnabled());
    QVERIFY(!find<QToolButton>("btnBrowseSMSTextMessageTemplate")->isEnabled());
    QVERIFY(find<QPushButton>("btnCancel")->isEnabled());
    // The template files need no server.
    QVERIFY(find<QToolButton>("btnEditSMSTextMessageTemplate")->isEnabled());
    QVERIFY(find<QPushButton>("btnRecreateSMSTemplates")->isEnabled());
  }
  bool sessionClosed() {
    return waitFor([this] { return fixture->db.loginSessions() == 0; });
  }

  std::optional<DatabaseTest> fixture;
  std::unique_ptr<CourierbaySettingsDialog> form;
};

void CourierbaySettingsDialogTest::init() {
  fixture.emplace();
}

void CourierbaySettingsDialogTest::cleanup() {
  form.reset();
  fixture.reset();
}

void CourierbaySettingsDialogTest::storedValuesShowClampedAndOkStoresThemClampedKeepingTheFlags() {
  struct Case {
    int checkTime, maximumLogs;
    int shownCheckTime, shownMaximumLogs;
  };
  for (const Case& c : {Case{0, 250, 1, 100}, Case{250, -3, 100, 1}}) {
    const CaseTrace trace(QString::number(c.checkTime));
    fixture->db.reseed();
    storeRow(c.checkTime, c.maximumLogs, 7);
    ModalAnswerer answerer;
    open();
    QCOMPARE(find<QSpinBox>("edtCheckTime")->value(), c.shownCheckTime);
    QCOMPARE(find<QSpinBox>("edtMaximumLogs")->value(), c.shownMaximumLogs);
    QCOMPARE(find<QComboBox>("comEmailSubjectField")->currentIndex(), -1);
    QCOMPARE(find<QComboBox>("comEmailSubjectField")->currentText(), "");
    QCOMPARE(checkedBoxes(),
             QStringList({"chkActive", "chkProcessSMS", "chkLimitLogs", "chkLogSMSRequests"}));
    QCOMPARE(chosenSubjectItem(), "Use Field for Subject:");
    QCOMPARE(editText("edtEmailSubject"), "Hi");
    QCOMPARE(editText("edtPushoverTextTemplate"), "D:\\T\\PT.template");
    QCOMPARE(find<QTabWidget>("pgcSettings")->currentIndex(), 0);

    click("btnOk");
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), QDialog::Accepted);
    // The service options no control edits keep their stored values; the working folder is
    // saved empty; the sender, which the dialog never sends, stays.
    QCOMPARE(storedRow(), QString("t|f|t|f|%1||f|t|%2|t|t|t|2|Hi|-1|Reception|%3|f")
                              .arg(c.shownCheckTime)
                              .arg(c.shownMaximumLogs)
                              .arg(kStoredPaths));
    QCOMPARE(answerer.texts(), QStringList());
  }
}

// A text field would cut its text to 32,767 characters: an untouched subject must come back whole.
void CourierbaySettingsDialogTest::anUntouchedLongSubjectIsStoredUnchanged() {
  storeRow(5, 30, 0);
  const QString subject = QString(40000, u'x') + "end";
  fixture->db.exec("UPDATE courierbay.settings SET emailsubject = $1", {subject});
  open();
  QCOMPARE(editText("edtEmailSubject").size(), subject.size());
  click("btnOk");
  QCOMPARE(fixture->db.value("SELECT emailsubject FROM courierbay.settings").toString(), subject);
}

void CourierbaySettingsDialogTest::okStoresWhatThePersonChanged() {
  open();  // nothing stored yet: the defaults
  QCOMPARE(checkedBoxes(), QStringList{"chkLimitLogs"});
  QCOMPARE(chosenSubjectItem(), "Use Custom Subject:");
  QCOMPARE(find<QComboBox>("comEmailSubjectField")->currentText(), "Caller");

  click("chkActive");
  click("chkProcessSMS");
  QSpinBox* checkTime = find<QSpinBox>("edtCheckTime");
  QTest::keyClick(checkTime, Qt::Key_Up);      // 5 -> 6
  QTest::keyClick(checkTime, Qt::Key_PageUp);  // 16
  QTest::keyClicks(checkTime, "9");            // no typing
  QWheelEvent wheel(QPointF(5, 5), checkTime->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(checkTime, &wheel);  // 17
  QCOMPARE(checkTime->value(), 17);
  for (int i = 0; i < 4; ++i) QTest::keyClick(find<QSpinBox>("edtMaximumLogs"), Qt::Key_PageDown);
  QCOMPARE(find<QSpinBox>("edtMaximumLogs")->value(), 1);  // 30, 20, 10, 1, 1
  QTest::mouseClick(find<QGroupBox>("grpEmailSubject")->findChildren<QRadioButton*>().at(2),
                    Qt::LeftButton);
  retype("edtEmailSubject", "Urgent: it's 'quoted'");
  for (int i = 0; i < 2; ++i)
    QTest::keyClick(find<QComboBox>("comEmailSubjectField"), Qt::Key_Down);
  showPage(1);
  retype("edtSMSTextMessageTemplate", "E:\\Mine\\sms.template");

  click("btnOk");
  const QString defaults = kTemplates + "\\%1MessageTemplate.template";
  QCOMPARE(
      storedRow(),
      QStringList({"t|f|t|f|17||f|t|1|f|f|f|2|Urgent: it's 'quoted'|2", defaults.arg("EmailPhone"),
                   defaults.arg("EmailText"), defaults.arg("SMSPhone"), "E:\\Mine\\sms.template",
                   defaults.arg("PushoverPhone"), defaults.arg("PushoverText"), "t"})
          .join('|'));
}

void CourierbaySettingsDialogTest::anUnreachableServerLeavesTheFormValuesAndNothingToSave() {
  storeRow(9, 9, 1);
  fixture->database.setServerIPAddress(TestDatabase::unreachableAddress());
  ModalAnswerer answerer;
  open();
  const QString connectError = QString::fromLatin1(kConnectErrorText);
  QCOMPARE(answerer.texts(), QStringList{connectError});
  // The error comes over the window, not before it.
  QVERIFY(answerer.seen.value(0).windowsShown.contains(form.get()));
  QCOMPARE(checkedBoxes(), QStringList());
  QCOMPARE(find<QSpinBox>("edtCheckTime")->value(), 1);
  QCOMPARE(find<QSpinBox>("edtMaximumLogs")->value(), 1);
  QCOMPARE(chosenSubjectItem(), "Use Message Subject");
  QCOMPARE(editText("edtEmailSubject"), "Message from Ringlark.");
  QCOMPARE(find<QComboBox>("comEmailSubjectField")->currentIndex(), -1);
  for (const char* edit : kTemplateEdits) QVERIFY2(editText(edit).isEmpty(), edit);

  expectNothingToSave();

  // The server is back when OK is pressed: the settings the dialog never loaded stay as stored.
  const QString stored = storedRow();
  fixture->database.setServerIPAddress(fixture->db.serverAddress());
  click("btnOk");
  QTest::keyClick(form.get(), Qt::Key_Return);  // the default button is Cancel now
  QVERIFY(!form->isVisible());
  QCOMPARE(form->result(), QDialog::Rejected);
  QCOMPARE(storedRow(), stored);
  QCOMPARE(answerer.texts(), QStringList{connectError});
}

void CourierbaySettingsDialogTest::theTemplateFilesNeedNoServer() {
  fixture->database.setServerIPAddress(TestDatabase::unreachableAddress());
  ModalAnswerer answerer({QMessageBox::Ok, QMessageBox::Yes});
  open();
  showPage(1);
  click("btnRecreateSMSTemplates");
  QCOMPARE(answerer.texts().size(), 2);
  QCOMPARE(readFile(templatePath("SMSTextMessageTemplate.template")), "<message>\r\n");
  QCOMPARE(editText("edtSMSTextMessageTemplate"), templatePath("SMSTextMessageTemplate.template"));
  QVERIFY(!find<QPushButton>("btnOk")->isEnabled());
}

// The server refuses the load: its message goes to the error report, the dialog says that it
// cannot save, and the session is closed all the same.
void CourierbaySettingsDialogTest::aServerErrorOnLoadLeavesNothingToSaveAndClosesTheSession() {
  storeRow(9, 9, 1);
  const QString stored = storedRow();
  fixture->db.exec("REVOKE EXECUTE ON FUNCTION \"LoadCourierbaySettings\" FROM ringlark_client");
  ModalAnswerer answerer;
  open();
  fixture->db.exec("GRANT EXECUTE ON FUNCTION \"LoadCourierbaySettings\" TO ringlark_client");
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QVERIFY2(answerer.seen[0].text.startsWith("The settings were not loaded: permission denied"),
           qPrintable(answerer.seen[0].text));
  QVERIFY(sessionClosed());
  expectNothingToSave();
  click("btnOk");
  QVERIFY(form->isVisible());
  click("btnCancel");
  QCOMPARE(storedRow(), stored);
}

// The box says what was not done and why, a lost link in plain words, with the client library's
// text in the report.
void CourierbaySettingsDialogTest::aServerErrorOnSaveEndsInTheErrorReportAndTheDialogCloses() {
  struct Case {
    const char* name;
    QString before, after, text, clientText;
  };
  const Case cases[] = {
      {"refused", "REVOKE EXECUTE ON FUNCTION \"SaveCourierbaySettings\" FROM ringlark_client",
       "GRANT EXECUTE ON FUNCTION \"SaveCourierbaySettings\" TO ringlark_client",
       "The settings were not saved: permission denied for function SaveCourierbaySettings.",
       "permission denied"},
      {"connection ended by the server",
       "CREATE FUNCTION courierbay.end_session() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
       "AS "
       "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END$$; "
       "CREATE TRIGGER end_session BEFORE INSERT OR UPDATE ON courierbay.settings "
       "FOR EACH ROW EXECUTE FUNCTION courierbay.end_session()",
       "DROP FUNCTION courierbay.end_session() CASCADE",
       "The settings were not saved: the database server closed the connection.",
       "terminating connection due to administrator command"}};
  for (const Case& c : cases) {
    const CaseTrace trace(c.name);
    open();
    fixture->db.exec(c.before);
    ModalAnswerer answerer;
    click("btnOk");
    fixture->db.exec(c.after);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen[0].text, c.text);
    QVERIFY2(answerer.seen[0].detailedText.contains(c.clientText),
             qPrintable(answerer.seen[0].detailedText));
    QVERIFY(!form->isVisible());
    QCOMPARE(storedRows(), 0);
    QVERIFY(sessionClosed());
  }
}

// The templates folder is made when it is missing, as on a computer where it was never made.
void CourierbaySettingsDialogTest::recreateSMSWritesBothFilesAndShowsTheirPaths() {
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
    QCOMPARE(answerer.texts(), QStringList{question});
    QCOMPARE(answerer.seen.value(0).icon, QMessageBox::Question);
  }
  QVERIFY(!exists(kTemplates));
  QCOMPARE(editText("edtSMSPhoneMessageTemplate"), "D:\\T\\SP.template");

  // Made in a missing folder, then written over an older file.
  ModalAnswerer answerer({QMessageBox::Yes, QMessageBox::Yes});
  click("btnRecreateSMSTemplates");
  QCOMPARE(readFile(text), "<message>\r\n");
  fixture->machine.writeFile(phone.toStdWString(), std::string(300, 'x'));
  click("btnRecreateSMSTemplates");
  QCOMPARE(answerer.texts(), QStringList({question, question}));
  QCOMPARE(readFile(phone), "<caller> from <company> called.  Please call on <phone>.\r\n");
  QCOMPARE(readFile(text), "<message>\r\n");
  QCOMPARE(editText("edtSMSPhoneMessageTemplate"), phone);
  QCOMPARE(editText("edtSMSTextMessageTemplate"), text);
  QCOMPARE(editText("edtPushoverPhoneTemplate"), "D:\\T\\PP.template");

  const QString stored = storedRow();
  click("btnCancel");  // the new paths are not stored
  QCOMPARE(storedRow(), stored);
}

void CourierbaySettingsDialogTest::aFailedRecreateEndsInTheErrorReportAndWritesNothingAfter() {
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
    const CaseTrace trace(c.name);
    if (c.fileForFolder) fixture->machine.writeFile(kTemplates.toStdWString(), "not a folder");
    if (c.phoneBlocked) {
      std::filesystem::remove(fixture->machine.host().nativePath(kTemplates.toStdWString()));
      createFolder(phone);
    }
    open();
    showPage(1);
    ModalAnswerer answerer({QMessageBox::Yes});
    click("btnRecreatePushoverTemplates");
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].icon, QMessageBox::Critical);
    QVERIFY2(answerer.seen[1].text.startsWith("Cannot create file \"" + phone + "\""),
             qPrintable(answerer.seen[1].text));
    QVERIFY(!exists(text));
    QCOMPARE(editText("edtPushoverPhoneTemplate"), "D:\\T\\PP.template");
    QCOMPARE(editText("edtPushoverTextTemplate"), "D:\\T\\PT.template");
    QVERIFY(form->isVisible());
  }
}

void CourierbaySettingsDialogTest::browseStartsInTheFolderOfTheEditOrInTheTemplatesFolder() {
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
    const CaseTrace trace(c.edit);
    retype(c.edit, c.text);
    const QString chosen = "C:\\Chosen\\picked.txt";
    TemplateDialogAnswers dialogs({"", chosen});
    const QString button = QString("btnBrowse") + (c.edit + 3);
    click(button.toLatin1().constData());  // cancelled
    QCOMPARE(editText(c.edit), c.text);
    click(button.toLatin1().constData());
    QCOMPARE(editText(c.edit), chosen);
    QCOMPARE(dialogs.asked.size(), 2u);
    QCOMPARE(dialogs.asked[0].kind, TemplateFileDialog::dkOpen);
    QCOMPARE(dialogs.asked[0].title, c.title);
    QCOMPARE(dialogs.asked[0].initialDir, c.startFolder);
  }
}

void CourierbaySettingsDialogTest::theEditorButtonOpensItsEditorAndTakesBackItsFile() {
  storeRow(5, 5, 0);
  fixture->db.exec(
      "UPDATE courierbay.settings SET smsphonemessagetemplate = 'C:\\Missing\\gone.template'");
  fixture->machine.writeFile(L"C:\\Ringlark5Server\\ControlCenter.exe", "");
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
    QCOMPARE(seen.caption, "SMS Template Editor");  // the stored file does not exist
    QCOMPARE(seen.messageType, "Phone Message");
  }
  QCOMPARE(dialogs.asked.size(), 1u);
  QCOMPARE(dialogs.asked[0].initialDir, "C:\\Ringlark5Server\\");
  QCOMPARE(readFile(chosen), "Hi <caller>\r\n");
  QCOMPARE(editText("edtSMSPhoneMessageTemplate"), chosen);

  {
    Seen seen;
    ModalAnswerer answerer;
    answerer.onDialog = drive(seen, false);
    click("btnEditEmailTextTemplate");
    QCOMPARE(seen.caption, "Email Template Editor");
    QCOMPARE(seen.messageType, "Text Message");
  }
  QCOMPARE(editText("edtEmailTextTemplate"), "D:\\T\\ET.template");
}

void CourierbaySettingsDialogTest::helpFollowsThePage() {
  open();
  click("btnHelp");
  showPage(1);
  click("btnHelp");
  const auto launches = fixture->machine.host().launches();
  QCOMPARE(launches.size(), 2u);
  QCOMPARE(launches[0].parameters, L"\"index.html?Courierbay-Settings.html\"");
  QCOMPARE(launches[1].parameters, L"\"index.html?Message_Templates.html\"");
  QCOMPARE(launches[1].verb, L"RunAs");
  QCOMPARE(launches[1].file, L"C:\\Ringlark5Server\\TessivanHelp.exe");
}

RL_DATABASE_TEST_MAIN(CourierbaySettingsDialogTest)
#include "test_courierbay_settings_dialog.moc"
