// The three message template editors on a simulated machine: kinds, saving, the close check, New,
// Insert, the input limit and counter, encodings, Open, Save As, Help, the largest file and
// the wrapping of long lines.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "courierbay/EmailTemplateEditorDialog.h"
#include "courierbay/PushoverTemplateEditorDialog.h"
#include "courierbay/SMSTemplateEditorDialog.h"
#include "courierbay/TemplateFile.h"
#include "support/ModalAnswerer.h"
#include "support/TemplateDialogAnswers.h"
#include "support/TestMachine.h"
#include "widgets/Application.h"

namespace {

using Editor = std::unique_ptr<TemplateEditorDialog>;
using Factory = Editor (*)(QWidget*, const QString&, int);

const QString kProgramFolder = "C:\\Ringlark5Server\\";
const QString kFolder = "C:\\Templates\\";
const QString kUnsaved = "You have unsaved changes.  Do you want to save them?";

QPlainTextEdit* memoOf(TemplateEditorDialog& editor) {
  return editor.findChild<QPlainTextEdit*>("mmoTemplate");
}
QComboBox* combo(TemplateEditorDialog& editor, const char* name) {
  return editor.findChild<QComboBox*>(name);
}
QAction* Action(TemplateEditorDialog& editor, const char* name) {
  return editor.findChild<QAction*>(name);
}
void click(TemplateEditorDialog& editor, const char* action) {
  QWidget* button = editor.findChild<QToolBar*>()->widgetForAction(Action(editor, action));
  QTest::mouseClick(button, Qt::LeftButton);
}
QString counter(TemplateEditorDialog& editor) {
  auto* label = editor.findChild<QLabel*>("lblCharactersLeft");
  return label ? label->text() : QString("none");
}
QStringList Items(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}
void writeFile(TestMachine& machine, const QString& path, const QByteArray& bytes) {
  machine.writeFile(path.toStdWString(), bytes.toStdString());
}
QByteArray readFile(TestMachine& machine, const QString& path) {
  return QByteArray::fromStdString(machine.readFile(path.toStdWString()));
}
bool exists(TestMachine& machine, const QString& path) {
  return std::filesystem::exists(machine.host().nativePath(path.toStdWString()));
}
Editor shown(Editor editor) {
  editor->show();
  if (!QTest::qWaitForWindowActive(editor.get())) qWarning("the editor did not become active");
  memoOf(*editor)->setFocus();
  return editor;
}
void Type(TemplateEditorDialog& editor, const QString& text) {
  QTest::keyClicks(memoOf(editor), text);
}

const QStringList kEmailPhoneTags = {"<callaction>",
                                     "<calldetails>",
                                     "<caller>",
                                     "<cametoseeyou>",
                                     "<cametoseeyoulabel>",
                                     "<date>",
                                     "<from>",
                                     "<message>",
                                     "<messagetitle>",
                                     "<noaction>",
                                     "<noactionlabel>",
                                     "<phone>",
                                     "<phoned>",
                                     "<phonedlabel>",
                                     "<pleasephone>",
                                     "<pleasephonelabel>",
                                     "<recipients>",
                                     "<returnedcall>",
                                     "<returnedcalllabel>",
                                     "<sender>",
                                     "<subject>",
                                     "<time>",
                                     "<urgent>",
                                     "<wantstoseeyou>",
                                     "<wantstoseeyoulabel>",
                                     "<willbeinat>",
                                     "<willbeinatlabel>",
                                     "<willbeinattext>",
                                     "<willdropby>",
                                     "<willdropbylabel>",
                                     "<willphoneagain>",
                                     "<willphoneagainlabel>"};
const QStringList kEmailTextTags = {"<date>",    "<message>", "<recipients>", "<sender>",
                                    "<subject>", "<time>",    "<urgent>"};
const QStringList kShortPhoneTags = {"<callaction>", "<calldetails>", "<caller>", "<date>",
                                     "<from>",       "<message>",     "<phone>",  "<sender>",
                                     "<subject>",    "<time>",        "<urgent>"};
const QStringList kShortTextTags = {"<date>",    "<message>", "<sender>",
                                    "<subject>", "<time>",    "<urgent>"};

}  // namespace

class TemplateEditors : public QObject {
  Q_OBJECT
 private slots:
  void eachEditorHasItsCaptionTagsLimitTabAndSize();
  void eachEditorPaintsItsWindow();
  void aMissingFileGivesAnEmptyEditorWithoutAFile();
  void saveWithoutAFileAsksForANameInTheProgramFolder();
  void closeCheckAsksAboutUnsavedChanges();
  void newAsksAboutUnsavedChangesAndEmptiesTheEditor();
  void insertPastesTheChosenTagOverTheSelection();
  void smsLimitStopsTypingAndPastingAndTheCounterCountsBreaksAsTwo();
  void aLongerFileLoadsWholeWithANegativeCounter();
  void savingKeepsTheEncodingOfTheFileLastRead();
  void aDamagedFileSavesBackWhatWasRead();
  void charactersTheCodePageLacksAreNamedBeforeSaving();
  void openTakesTheTextButKeepsTheFileName();
  void saveAsWritesAndNamesTheChosenFile();
  void helpOpensTheCourierbayHelpProgram();
  void aFileOverTheLimitIsRefusedWithAMessage();
  void aFileAtTheLimitLoadsWholeAsOneLine();
  void onlyLinesPastTenThousandCharactersWrapAnywhere();
};

void TemplateEditors::eachEditorHasItsCaptionTagsLimitTabAndSize() {
  struct Case {
    Factory create;
    QString caption;
    QStringList phoneTags, textTags;
    int limit;  // 0: none
    bool tabInserts;
    QSize size;
  };
  const Case cases[] = {
      {&EmailTemplateEditorDialog::createEx,
       "Email Template Editor",
       kEmailPhoneTags,
       kEmailTextTags,
       0,
       true,
       {705, 435}},
      {&SMSTemplateEditorDialog::createEx,
       "SMS Template Editor",
       kShortPhoneTags,
       kShortTextTags,
       160,
       false,
       {679, 283}},
      {&PushoverTemplateEditorDialog::createEx,
       "Pushover Template Editor",
       kShortPhoneTags,
       kShortTextTags,
       500,
       false,
       {694, 255}},
  };
  TestMachine machine;
  for (const Case& c : cases) {
    Editor editor = shown(c.create(nullptr, "", 0));
    QCOMPARE(editor->windowTitle(), c.caption);
    QCOMPARE(editor->size(), c.size);
    QCOMPARE(combo(*editor, "comMessageType")->currentText(), QString("Phone Message"));
    QCOMPARE(Items(combo(*editor, "comTemplateTags")), c.phoneTags);
    QCOMPARE(combo(*editor, "comTemplateTags")->currentIndex(), -1);
    QCOMPARE(counter(*editor), c.limit ? QString::number(c.limit) : QString("none"));

    QTest::keyClick(memoOf(*editor), Qt::Key_Tab);
    QCOMPARE(memoOf(*editor)->toPlainText(), c.tabInserts ? QString("\t") : QString());
    QCOMPARE(memoOf(*editor)->hasFocus(), c.tabInserts);

    memoOf(*editor)->setFocus();
    Type(*editor, QString(c.limit ? c.limit + 5 : 600, u'x'));
    const int expected = c.limit ? c.limit : 600 + (c.tabInserts ? 1 : 0);
    QCOMPARE(int(memoOf(*editor)->toPlainText().size()), expected);

    // Switching the kind of message changes the offered tags only.
    const QString text = memoOf(*editor)->toPlainText();
    QTest::keyClick(combo(*editor, "comMessageType"), Qt::Key_Down);
    QCOMPARE(Items(combo(*editor, "comTemplateTags")), c.textTags);
    QCOMPARE(memoOf(*editor)->toPlainText(), text);
    QVERIFY(memoOf(*editor)->document()->isModified());
    QCOMPARE(c.create(nullptr, "", 7)->findChild<QComboBox*>("comMessageType")->currentText(),
             QString("Text Message"));
  }
}

// What the window system shows of each editor once it is on screen: not a window of one colour
// (the SMS and Pushover editors stayed black).
void TemplateEditors::eachEditorPaintsItsWindow() {
  TestMachine machine;
  for (Factory create : {&EmailTemplateEditorDialog::createEx, &SMSTemplateEditorDialog::createEx,
                         &PushoverTemplateEditorDialog::createEx}) {
    Editor editor = create(nullptr, "", 0);
    const QString name = editor->windowTitle();
    editor->show();
    QVERIFY2(QTest::qWaitForWindowExposed(editor.get()), qPrintable(name));
    QTest::qWait(200);
    const QImage shot = editor->screen()->grabWindow(editor->winId()).toImage();
    QVERIFY2(!shot.isNull() && shot.size().width() >= editor->width() / 2, qPrintable(name));
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height() && colours.size() < 2; y += 3)
      for (int x = 0; x < shot.width() && colours.size() < 2; x += 3)
        colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 1, qPrintable(name + " shows one colour"));
  }
}

void TemplateEditors::aMissingFileGivesAnEmptyEditorWithoutAFile() {
  TestMachine machine;
  Editor editor = SMSTemplateEditorDialog::createEx(nullptr, kFolder + "Gone.template", 1);
  QCOMPARE(editor->windowTitle(), QString("SMS Template Editor"));
  QCOMPARE(memoOf(*editor)->toPlainText(), QString());
  QCOMPARE(editor->templateFilename(), QString());
  QVERIFY(Action(*editor, "actSave")->isEnabled());
  QCOMPARE(Items(combo(*editor, "comTemplateTags")), kShortTextTags);
}

void TemplateEditors::saveWithoutAFileAsksForANameInTheProgramFolder() {
  TestMachine machine;
  const QString chosen = kProgramFolder + "Mine.template";
  TemplateDialogAnswers dialogs({chosen});
  writeFile(machine, kProgramFolder + "ControlCenter.exe", "");
  Editor editor = shown(EmailTemplateEditorDialog::createEx(nullptr, "", 0));
  Type(*editor, "Hello");
  QTest::keyClick(memoOf(*editor), Qt::Key_Return);
  Type(*editor, "World");
  click(*editor, "actSave");

  QCOMPARE(dialogs.asked.size(), size_t(1));
  QCOMPARE(dialogs.asked[0].kind, TemplateFileDialog::dkSave);
  QCOMPARE(dialogs.asked[0].title, QString("Save Message Template"));
  QCOMPARE(dialogs.asked[0].initialDir, kProgramFolder);
  QCOMPARE(readFile(machine, chosen), QByteArray("Hello\r\nWorld\r\n"));
  QCOMPARE(editor->windowTitle(), "Template Editor - " + chosen);
  QCOMPARE(editor->templateFilename(), chosen);
  QVERIFY(!Action(*editor, "actSave")->isEnabled());

  Type(*editor, "!");
  QVERIFY(Action(*editor, "actSave")->isEnabled());
  click(*editor, "actSave");
  QCOMPARE(dialogs.asked.size(), size_t(1));  // the file has its name now
  QCOMPARE(readFile(machine, chosen), QByteArray("Hello\r\nWorld!\r\n"));
}

void TemplateEditors::closeCheckAsksAboutUnsavedChanges() {
  struct Case {
    const char* name;
    QMessageBox::StandardButton answer;
    QString chosen;  // empty: the save dialog is cancelled
    bool escape;     // closed with the Escape key instead of the Close button
    bool staysOpen;
  };
  const QString file = kFolder + "Closed.template";
  const Case cases[] = {{"Yes, save dialog cancelled", QMessageBox::Yes, "", false, true},
                        {"Yes, saved", QMessageBox::Yes, file, false, false},
                        {"No", QMessageBox::No, "", false, false},
                        {"Cancel", QMessageBox::Cancel, "", true, true}};
  for (const Case& c : cases) {
    TestMachine machine;
    writeFile(machine, kFolder + "Other.txt", "");
    TemplateDialogAnswers dialogs({c.chosen});
    Editor editor = shown(PushoverTemplateEditorDialog::createEx(nullptr, "", 0));
    Type(*editor, "typed");
    ModalAnswerer answerer({c.answer});
    if (c.escape)
      QTest::keyClick(memoOf(*editor), Qt::Key_Escape);
    else
      click(*editor, "actClose");
    QCOMPARE(answerer.texts(), QStringList{kUnsaved});
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(editor->isVisible(), c.staysOpen);
    QCOMPARE(exists(machine, file), !c.chosen.isEmpty());
    if (!c.chosen.isEmpty()) QCOMPARE(readFile(machine, file), QByteArray("typed\r\n"));
    QCOMPARE(memoOf(*editor)->toPlainText(), QString("typed"));
  }

  TestMachine machine;  // nothing unsaved: closes without asking
  Editor editor = shown(PushoverTemplateEditorDialog::createEx(nullptr, "", 0));
  ModalAnswerer answerer;
  click(*editor, "actClose");
  QVERIFY(!editor->isVisible());
  QVERIFY(answerer.seen.isEmpty());
}

void TemplateEditors::newAsksAboutUnsavedChangesAndEmptiesTheEditor() {
  struct Case {
    const char* name;
    bool withFile;
    QMessageBox::StandardButton answer;
    QByteArray fileAfter;
    size_t dialogs;
  };
  const Case cases[] = {{"no file, Yes, save dialog cancelled", false, QMessageBox::Yes, "", 1},
                        {"file, Yes", true, QMessageBox::Yes, "old!\r\n", 0},
                        {"file, No", true, QMessageBox::No, "old\r\n", 0}};
  const QString file = kFolder + "New.template";
  for (const Case& c : cases) {
    TestMachine machine;
    writeFile(machine, file, "old\r\n");
    TemplateDialogAnswers dialogs;
    Editor editor = shown(EmailTemplateEditorDialog::createEx(nullptr, c.withFile ? file : "", 0));
    QTest::keyClick(memoOf(*editor), Qt::Key_End, Qt::ControlModifier);
    Type(*editor, c.withFile ? "!" : "draft");
    ModalAnswerer answerer({c.answer});
    click(*editor, "actNew");
    QCOMPARE(answerer.texts(), QStringList{"You have unsaved changes.  Do you wish to save them "
                                           "before creating a new template?"});
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(dialogs.asked.size(), c.dialogs);
    QCOMPARE(readFile(machine, file), c.fileAfter.isEmpty() ? QByteArray("old\r\n") : c.fileAfter);
    QCOMPARE(memoOf(*editor)->toPlainText(), QString());
    QCOMPARE(editor->windowTitle(), QString("Template Editor - "));
    QCOMPARE(editor->templateFilename(), QString());
    QVERIFY(!Action(*editor, "actSave")->isEnabled());
  }
}

void TemplateEditors::insertPastesTheChosenTagOverTheSelection() {
  TestMachine machine;
  Editor editor = shown(SMSTemplateEditorDialog::createEx(nullptr, "", 0));
  Type(*editor, "Call name today");
  QTest::keyClick(memoOf(*editor), Qt::Key_Home);
  for (int i = 0; i < 5; ++i) QTest::keyClick(memoOf(*editor), Qt::Key_Right);
  for (int i = 0; i < 4; ++i) QTest::keyClick(memoOf(*editor), Qt::Key_Right, Qt::ShiftModifier);
  QApplication::clipboard()->setText("before");
  auto* insert = editor->findChild<QPushButton*>("btnInsert");

  QTest::mouseClick(insert, Qt::LeftButton);  // no tag chosen yet
  QCOMPARE(memoOf(*editor)->toPlainText(), QString("Call name today"));
  QCOMPARE(QApplication::clipboard()->text(), QString("before"));

  for (int i = 0; i < 3; ++i) QTest::keyClick(combo(*editor, "comTemplateTags"), Qt::Key_Down);
  QCOMPARE(combo(*editor, "comTemplateTags")->currentText(), QString("<caller>"));
  QTest::mouseClick(insert, Qt::LeftButton);
  QCOMPARE(memoOf(*editor)->toPlainText(), QString("Call <caller> today"));
  QCOMPARE(QApplication::clipboard()->text(), QString("<caller>"));
  QVERIFY(memoOf(*editor)->hasFocus());
  QCOMPARE(counter(*editor), QString::number(160 - 19));
}

void TemplateEditors::smsLimitStopsTypingAndPastingAndTheCounterCountsBreaksAsTwo() {
  TestMachine machine;
  Editor editor = shown(SMSTemplateEditorDialog::createEx(nullptr, "", 1));
  QCOMPARE(counter(*editor), QString("160"));
  Type(*editor, QString(10, u'a'));
  QTest::keyClick(memoOf(*editor), Qt::Key_Return);
  Type(*editor, QString(10, u'b'));
  QCOMPARE(counter(*editor), QString("138"));

  Type(*editor, QString(140, u'c'));  // 2 more than fit
  QCOMPARE(memoOf(*editor)->toPlainText(),
           QString(10, u'a') + "\n" + QString(10, u'b') + QString(138, u'c'));
  QCOMPARE(counter(*editor), QString("0"));
  QTest::keyClick(memoOf(*editor), Qt::Key_Return);  // a break needs two
  QCOMPARE(counter(*editor), QString("0"));

  // Pasting over three selected characters takes as much as fits in their place.
  for (int i = 0; i < 3; ++i) QTest::keyClick(memoOf(*editor), Qt::Key_Left, Qt::ShiftModifier);
  QApplication::clipboard()->setText("1\r\n2345");
  QTest::keyClick(memoOf(*editor), Qt::Key_V, Qt::ControlModifier);
  QVERIFY(memoOf(*editor)->toPlainText().endsWith(QString(135, u'c') + "1\n"));
  QCOMPARE(counter(*editor), QString("0"));
}

void TemplateEditors::aLongerFileLoadsWholeWithANegativeCounter() {
  TestMachine machine;
  const QString file = kFolder + "Long.template";
  writeFile(machine, file, QByteArray(150, 'x') + "\r\n" + QByteArray(50, 'y') + "\r\n");
  Editor editor = shown(SMSTemplateEditorDialog::createEx(nullptr, file, 0));
  QCOMPARE(memoOf(*editor)->toPlainText(), QString(150, u'x') + "\n" + QString(50, u'y'));
  QCOMPARE(counter(*editor), QString("-42"));
  QCOMPARE(editor->windowTitle(), "Template Editor - " + file);
  QCOMPARE(editor->templateFilename(), file);
  QVERIFY(!Action(*editor, "actSave")->isEnabled());
  QVERIFY(!memoOf(*editor)->document()->isModified());
}

void TemplateEditors::savingKeepsTheEncodingOfTheFileLastRead() {
  struct Case {
    const char* name;
    QByteArray file, saved;
  };
  const Case cases[] = {
      {"UTF-16 BE", QByteArray::fromHex("feff00e9000d000a"),
       QByteArray::fromHex("feff00e90021000d000a")},
      {"UTF-16 LE", QByteArray::fromHex("fffee9000d000a00"),
       QByteArray::fromHex("fffee90021000d000a00")},
      {"UTF-8", QByteArray::fromHex("efbbbfc3a90d0a"), QByteArray::fromHex("efbbbfc3a9210d0a")},
      {"ANSI", QByteArray::fromHex("e90d0a"), QByteArray::fromHex("e9210d0a")},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    const QString file = kFolder + "Encoded.template";
    writeFile(machine, file, c.file);
    Editor editor = shown(EmailTemplateEditorDialog::createEx(nullptr, file, 0));
    QCOMPARE(memoOf(*editor)->toPlainText(), QString(QChar(0xE9)));
    QTest::keyClick(memoOf(*editor), Qt::Key_End);
    Type(*editor, "!");
    click(*editor, "actSave");
    QCOMPARE(readFile(machine, file).toHex(), c.saved.toHex());
  }
}

// Text that is no character (an unpaired surrogate in UTF-16, a value beyond U+10FFFF in
// UTF-32) reads as U+FFFD, so that a save writes back what was read (found by fuzzing: the
// UTF-32 reading changed on its way back).
void TemplateEditors::aDamagedFileSavesBackWhatWasRead() {
  const std::pair<const char*, QByteArray> files[] = {
      {"UTF-32 beyond U+10FFFF", QByteArray::fromHex("fffe00000000007a0d0000000a000000")},
      {"UTF-16 lone surrogate", QByteArray::fromHex("fffe5ddd41000d000a00")},
  };
  for (const auto& [name, bytes] : files) {
    TestMachine machine;
    const QString file = kFolder + "Damaged.template";
    writeFile(machine, file, bytes);
    const TemplateText read = readTemplateFile(file);
    QVERIFY2(read.text.contains(QChar::ReplacementCharacter), name);
    writeTemplateFile(file, read);
    QCOMPARE(readTemplateFile(file).text, read.text);
  }
}

// An ANSI file keeps its code page; what that cannot hold is named, and kept only when the user
// says so. A file with a byte-order mark holds everything.
void TemplateEditors::charactersTheCodePageLacksAreNamedBeforeSaving() {
  const QString typed = QString::fromUtf8("Zo\u00eb \u65e5\u672c \u20ac\u65e5");
  struct Case {
    QByteArray file;
    QMessageBox::StandardButton answer;
    QByteArray saved;  // empty: left as it was
  };
  const Case cases[] = {
      {"", QMessageBox::No, ""},
      {"", QMessageBox::Yes, QByteArray("Zo\xeb ?? \x80?\r\n")},
      {QByteArray::fromHex("efbbbf"), QMessageBox::NoButton,
       QByteArray::fromHex("efbbbf") + typed.toUtf8() + "\r\n"},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    machine.host().setAnsiCodePage(1252);
    const QString file = kFolder + "Encoded.template";
    writeFile(machine, file, c.file);
    Editor editor = shown(EmailTemplateEditorDialog::createEx(nullptr, file, 0));
    QInputMethodEvent input;  // as an input method types what the keyboard has no key for
    input.setCommitString(typed);
    QApplication::sendEvent(memoOf(*editor), &input);
    ModalAnswerer answerer({c.answer});
    click(*editor, "actSave");
    if (c.answer == QMessageBox::NoButton) {
      QCOMPARE(answerer.texts(), QStringList());
    } else {
      QCOMPARE(answerer.texts().size(), 1);
      const QString warning = answerer.texts()[0];
      QVERIFY2(warning.contains("windows-1252") &&
                   warning.contains(QString::fromUtf8("\u65e5 (U+65E5), \u672c (U+672C)")) &&
                   !warning.contains(QChar(0xEB)) && !warning.contains(QChar(0x20AC)),
               qPrintable(warning));
    }
    QCOMPARE(readFile(machine, file).toHex(), (c.saved.isEmpty() ? c.file : c.saved).toHex());
    QCOMPARE(memoOf(*editor)->document()->isModified(), c.answer == QMessageBox::No);
  }
}

void TemplateEditors::openTakesTheTextButKeepsTheFileName() {
  TestMachine machine;
  const QString current = kFolder + "Current.template";
  const QString other = "C:\\Elsewhere\\Other.template";
  writeFile(machine, current, "alpha\r\n");
  writeFile(machine, other, QByteArray::fromHex("fffe62006500740061000d000a00"));  // "beta"
  TemplateDialogAnswers dialogs({other, ""});
  Editor editor = shown(SMSTemplateEditorDialog::createEx(nullptr, current, 0));
  Type(*editor, "unsaved ");

  click(*editor, "actOpen");
  QCOMPARE(dialogs.asked[0].kind, TemplateFileDialog::dkOpen);
  QCOMPARE(dialogs.asked[0].title, QString("Select a Message Template"));
  QCOMPARE(dialogs.asked[0].initialDir, kFolder);
  QCOMPARE(memoOf(*editor)->toPlainText(), QString("beta"));
  QCOMPARE(editor->windowTitle(), "Template Editor - " + current);
  QVERIFY(!memoOf(*editor)->document()->isModified());

  Type(*editor, "!");
  click(*editor, "actOpen");  // cancelled: the text stays, the change counts as saved
  QCOMPARE(memoOf(*editor)->toPlainText(), QString("!beta"));
  QVERIFY(!memoOf(*editor)->document()->isModified());

  click(*editor, "actSave");
  QCOMPARE(readFile(machine, current).toHex(),
           QByteArray::fromHex("fffe210062006500740061000d000a00").toHex());
  QCOMPARE(readFile(machine, other), QByteArray::fromHex("fffe62006500740061000d000a00"));
}

void TemplateEditors::saveAsWritesAndNamesTheChosenFile() {
  TestMachine machine;
  const QString current = kFolder + "Current.template";
  const QString copy = kFolder + "Copy.template";
  writeFile(machine, current, "alpha\r\n");
  TemplateDialogAnswers dialogs({"", copy});
  Editor editor = shown(EmailTemplateEditorDialog::createEx(nullptr, current, 0));

  click(*editor, "actSaveAs");  // cancelled
  QVERIFY(!exists(machine, copy));
  QCOMPARE(editor->templateFilename(), current);

  QTest::keyClick(memoOf(*editor), Qt::Key_End, Qt::ControlModifier);
  Type(*editor, "2");
  click(*editor, "actSaveAs");
  QCOMPARE(dialogs.asked.size(), size_t(2));
  QCOMPARE(dialogs.asked[1].kind, TemplateFileDialog::dkSave);
  QCOMPARE(dialogs.asked[1].title, QString("Save Message Template"));
  QCOMPARE(dialogs.asked[1].initialDir, kFolder);
  QCOMPARE(readFile(machine, copy), QByteArray("alpha2\r\n"));
  QCOMPARE(readFile(machine, current), QByteArray("alpha\r\n"));
  QCOMPARE(editor->templateFilename(), copy);
  QCOMPARE(editor->windowTitle(), "Template Editor - " + copy);
  QVERIFY(!memoOf(*editor)->document()->isModified());
}

void TemplateEditors::helpOpensTheCourierbayHelpProgram() {
  TestMachine machine;
  Editor editor = shown(PushoverTemplateEditorDialog::createEx(nullptr, "", 0));
  ModalAnswerer answerer;
  click(*editor, "actHelp");
  const auto launches = machine.host().launches();
  QCOMPARE(launches.size(), size_t(1));
  QCOMPARE(launches[0].verb, std::wstring(L"open"));
  QCOMPARE(launches[0].file, std::wstring(L"C:\\Ringlark5Server\\Courierbay5_Help.exe"));
  QCOMPARE(launches[0].parameters, std::wstring());
  QTest::qWait(30);
  QVERIFY(answerer.seen.isEmpty());  // the program is missing: nothing is said
}

// A file over the limit is not read: opening an editor on it (as the settings dialog's editor
// button does) or picking it in Open ends in the program's error report, which names the file and
// the limit; no editor opens, or the editor keeps its text and file.
void TemplateEditors::aFileOverTheLimitIsRefusedWithAMessage() {
  TestMachine machine;
  const QString big = kFolder + "Big.template";
  const QString current = kFolder + "Current.template";
  writeFile(machine, big, QByteArray(kMaximumTemplateFileSize + 1, 'x'));
  writeFile(machine, current, "alpha\r\n");
  const QString refusal = "Cannot open file \"" + big +
                          "\". The file is larger than 1 MB, the most a message template may hold.";

  ModalAnswerer answerer;
  Editor refused;
  QTimer::singleShot(0, [&] { refused = EmailTemplateEditorDialog::createEx(nullptr, big, 0); });
  QTRY_COMPARE(answerer.texts(), QStringList{refusal});
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QVERIFY(!refused);

  TemplateDialogAnswers dialogs({big});
  Editor editor = shown(SMSTemplateEditorDialog::createEx(nullptr, current, 0));
  click(*editor, "actOpen");
  QCOMPARE(answerer.texts(), (QStringList{refusal, refusal}));
  QCOMPARE(memoOf(*editor)->toPlainText(), QString("alpha"));
  QCOMPARE(editor->templateFilename(), current);
  QCOMPARE(counter(*editor), QString("155"));
}

// Exactly the largest size, one line without a break opportunity: the memo holds it whole, the
// counter counts it, and the file counts as saved.
void TemplateEditors::aFileAtTheLimitLoadsWholeAsOneLine() {
  TestMachine machine;
  const QString file = kFolder + "Largest.template";
  writeFile(machine, file, QByteArray(kMaximumTemplateFileSize - 2, 'x') + "\r\n");
  ModalAnswerer answerer;
  Editor editor = shown(SMSTemplateEditorDialog::createEx(nullptr, file, 0));
  QCOMPARE(memoOf(*editor)->toPlainText(), QString(kMaximumTemplateFileSize - 2, u'x'));
  QCOMPARE(counter(*editor), QString::number(160 - (kMaximumTemplateFileSize - 2)));
  QCOMPARE(editor->templateFilename(), file);
  QVERIFY(!memoOf(*editor)->document()->isModified());
  QVERIFY(!Action(*editor, "actSave")->isEnabled());
  QCOMPARE(memoOf(*editor)->wordWrapMode(), QTextOption::WrapAnywhere);
  QVERIFY(answerer.seen.isEmpty());
}

// Templates keep wrapping at word boundaries; a line past 10,000 characters (whose word wrapping
// would take time in the square of its length) breaks anywhere, until the memo is short again.
void TemplateEditors::onlyLinesPastTenThousandCharactersWrapAnywhere() {
  const auto wordWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
  TestMachine machine;
  const QString ordinary = kFolder + "Ordinary.template";  // 13,500 characters in short lines
  const QString edge = kFolder + "Edge.template";          // one line of 10,000
  writeFile(machine, ordinary, QByteArray("Call <caller> at <phone>.\r\n").repeated(500));
  writeFile(machine, edge, QByteArray(10000, 'x') + "\r\n");
  TemplateDialogAnswers dialogs({edge});
  Editor editor = shown(EmailTemplateEditorDialog::createEx(nullptr, ordinary, 0));
  QPlainTextEdit* memo = memoOf(*editor);
  QCoreApplication::processEvents();
  QCOMPARE(memo->wordWrapMode(), wordWrap);

  click(*editor, "actOpen");
  QCoreApplication::processEvents();
  QCOMPARE(memo->wordWrapMode(), wordWrap);
  QTest::keyClick(memo, Qt::Key_End);
  Type(*editor, "x");
  QTRY_COMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);

  ModalAnswerer answerer({QMessageBox::No});
  click(*editor, "actNew");
  QTRY_COMPARE(memo->wordWrapMode(), wordWrap);

  QApplication::clipboard()->setText(QString(20000, u'y'));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);  // switched before the paste
  QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
  QCOMPARE(memo->toPlainText(), QString(20000, u'y'));
}

// The program's application, so that an error raised while an event is handled ends in its error
// report, as in the program.
int main(int argc, char** argv) {
  Application app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TemplateEditors test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_template_editors.moc"
