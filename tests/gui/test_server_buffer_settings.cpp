// The Performance Boost dialog: its 38 rows, editing the grid, Reset, the interval's form, and
// what OK writes to "ServerBufferSettings.ini".
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "server/ServerBufferSettingsDialog.h"
#include "support/DialogDriver.h"
#include "support/ModalAnswerer.h"
#include "support/SettingsFiles.h"

namespace {

const std::string kFile = "ServerBufferSettings.ini";

// The server's file patterns in the dialog's order.
const QStringList kFilePatterns = {"*DBConfig.config",
                                   "*DBCatalog.catalog",
                                   "*AddressBook.table",
                                   "*AddressBook.index",
                                   "*AddressBook.blob",
                                   "*ArchivedFollowUpNotes.table",
                                   "*ArchivedFollowUpNotes.index",
                                   "*ArchivedFollowUpNotes.blob",
                                   "*ArchivedMessages.table",
                                   "*ArchivedMessages.index",
                                   "*ArchivedMessages.blob",
                                   "*AutoForwardQueue.table",
                                   "*AutoForwardQueue.index",
                                   "*AutoForwardQueue.blob",
                                   "*FollowUpNotes.table",
                                   "*FollowUpNotes.index",
                                   "*FollowUpNotes.blob",
                                   "*MessageHistory.table",
                                   "*MessageHistory.index",
                                   "*MessageHistory.blob",
                                   "*MessageNotifications.table",
                                   "*MessageNotifications.index",
                                   "*Messages.table",
                                   "*Messages.index",
                                   "*Messages.blob",
                                   "*MessageUpdates.table",
                                   "*MessageUpdates.index",
                                   "*OutgoingCalls.table",
                                   "*OutgoingCalls.index",
                                   "*RecipientList.table",
                                   "*RecipientList.index",
                                   "*Reminders.table",
                                   "*Reminders.index",
                                   "*UserLog.table",
                                   "*UserLog.index",
                                   "*UserSettings.table",
                                   "*UserSettings.index",
                                   "*DBConfig.Log"};
const QStringList kLargeBuffers = {"*DBConfig.config",
                                   "*DBCatalog.catalog",
                                   "*MessageNotifications.table",
                                   "*MessageNotifications.index",
                                   "*Messages.table",
                                   "*Messages.index",
                                   "*Messages.blob",
                                   "*DBConfig.Log"};

// One grid row as "pattern block buffer age disk".
QString defaultRow(const QString& pattern) {
  return QStringLiteral("%1 64 %2 %3 1")
      .arg(pattern)
      .arg(kLargeBuffers.contains(pattern) ? 128 : 64)
      .arg(pattern == "*DBConfig.Log" ? 240 : 30);
}

QStringList defaultRows() {
  QStringList rows;
  for (const QString& pattern : kFilePatterns) rows << defaultRow(pattern);
  return rows;
}

// The file OK writes for the rows given (as DefaultRow gives them).
std::string fileFor(bool buffering, int interval, const QStringList& rows) {
  QString text =
      QStringLiteral(
          "[Buffering]\r\nFileIOBuffering=%1\r\nDirtyBufferFlushCheckInterval=%2\r\n\r\n")
          .arg(buffering ? 1 : 0)
          .arg(interval);
  for (const QString& row : rows) {
    const QStringList v = row.split(' ');
    text += QStringLiteral(
                "[%1]\r\nBlockSize=%2\r\nBufferSize=%3\r\nFlushAge=%4\r\nFlushToDisk=%5\r\n\r\n")
                .arg(v[0], v[1], v[2], v[3], v[4]);
  }
  return text.toStdString();
}

QTableWidget* gridOf(QDialog& dialog) {
  return child<QTableWidget>(dialog, "grdBufferSettings");
}

QStringList gridRows(QDialog& dialog) {
  QTableWidget* grid = gridOf(dialog);
  QStringList rows;
  for (int row = 0; row < grid->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column) cells << grid->item(row, column)->text();
    cells << (grid->item(row, 4)->checkState() == Qt::Checked ? "1" : "0");
    rows << cells.join(' ');
  }
  return rows;
}

QString interval(QDialog& dialog) {
  return child<QLineEdit>(dialog, "edtDirtyBufferFlushCheckInterval")->text();
}

QPoint cellCentre(QTableWidget* grid, int row, int column) {
  grid->scrollToItem(grid->item(row, column));
  return grid->visualItemRect(grid->item(row, column)).center();
}

}  // namespace

class ServerBufferSettings : public QObject {
  Q_OBJECT
 private slots:
  void firstUseShowsTheDefaultsAndCancelLeavesNoFile();
  void okWritesTheBufferingSectionAndEveryRow();
  void editingOneRowChangesOnlyItsSectionAndKeepsOthers_data();
  void editingOneRowChangesOnlyItsSectionAndKeepsOthers();
  void resetAsksAndPutsTheDefaultsIntoTheControls_data();
  void resetAsksAndPutsTheDefaultsIntoTheControls();
  void intervalShowsSeparatorsAndNegativesInParentheses_data();
  void intervalShowsSeparatorsAndNegativesInParentheses();
  void helpOpensItsTopic();
  void aNumberPastTheCellsRangeIsRefusedWithAMessage_data();
  void aNumberPastTheCellsRangeIsRefusedWithAMessage();
};

void ServerBufferSettings::firstUseShowsTheDefaultsAndCancelLeavesNoFile() {
  TestMachine machine;
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  QVERIFY(!child<QCheckBox>(dialog, "chkBuffering")->isChecked());
  QCOMPARE(interval(dialog), QString("30"));
  QCOMPARE(gridRows(dialog), defaultRows());
  clickControl(dialog, "btnCancel");
  QVERIFY(!dialog.isVisible());
  QVERIFY(!settingsFileExists(machine, kFile));
}

void ServerBufferSettings::okWritesTheBufferingSectionAndEveryRow() {
  TestMachine machine;
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  clickControl(dialog, "btnOk");
  QVERIFY(!dialog.isVisible());
  QCOMPARE(readSettingsFile(machine, kFile), fileFor(false, 30, defaultRows()));
}

void ServerBufferSettings::editingOneRowChangesOnlyItsSectionAndKeepsOthers_data() {
  QTest::addColumn<QString>("button");
  QTest::newRow("OK") << "btnOk";
  QTest::newRow("Cancel") << "btnCancel";
}

// A section of a file pattern the dialog does not list is neither shown nor changed; Cancel
// leaves the file as it was, comment included.
void ServerBufferSettings::editingOneRowChangesOnlyItsSectionAndKeepsOthers() {
  QFETCH(QString, button);
  TestMachine machine;
  const std::string custom = "[*Custom.table]\r\nBufferSize=7\r\n\r\n";
  const std::string before = "; by hand\r\n" + fileFor(true, 45, defaultRows()) + custom;
  writeSettingsFile(machine, kFile, before);
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  QTableWidget* grid = gridOf(dialog);
  QCOMPARE(grid->rowCount(), 38);
  const int messages = int(kFilePatterns.indexOf("*Messages.table"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, messages, 2));
  QTest::keyClick(grid->viewport(), Qt::Key_F2);  // opens the cell's editor, its text selected
  QTest::keyClicks(QApplication::focusWidget(), "256");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(messages, 4)).topRight() + QPoint(-4, 4));
  QTest::keyClick(grid->viewport(), Qt::Key_Space);  // "To Disk" off
  QCOMPARE(gridRows(dialog)[messages], QString("*Messages.table 64 256 30 0"));
  clickControl(dialog, button);
  QVERIFY(!dialog.isVisible());

  QStringList rows = defaultRows();
  rows[messages] = "*Messages.table 64 256 30 0";
  QCOMPARE(readSettingsFile(machine, kFile),
           button == "btnOk" ? fileFor(true, 45, rows) + custom : before);
}

void ServerBufferSettings::resetAsksAndPutsTheDefaultsIntoTheControls_data() {
  QTest::addColumn<bool>("yes");
  QTest::newRow("No") << false;
  QTest::newRow("Yes") << true;
}

void ServerBufferSettings::resetAsksAndPutsTheDefaultsIntoTheControls() {
  QFETCH(bool, yes);
  TestMachine machine;
  QStringList stored = defaultRows();
  stored[0] = "*DBConfig.config 1 2 3 0";
  const std::string before = fileFor(false, -5, stored);
  writeSettingsFile(machine, kFile, before);
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  ModalAnswerer answerer({yes ? QMessageBox::Yes : QMessageBox::No});
  clickControl(dialog, "btnReset");

  QStringList expectedTexts = {"Are you sure you want to reset these settings?"};
  if (yes) expectedTexts << "Settings have been reset to their default values.";
  QCOMPARE(answerer.texts(), expectedTexts);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Question);
  QCOMPARE(child<QCheckBox>(dialog, "chkBuffering")->isChecked(), yes);
  QCOMPARE(interval(dialog), yes ? QString("30") : QString("(5)"));
  QCOMPARE(gridRows(dialog), yes ? defaultRows() : stored);
  QCOMPARE(readSettingsFile(machine, kFile), before);  // nothing is saved before OK
  clickControl(dialog, "btnOk");
  QCOMPARE(readSettingsFile(machine, kFile), yes ? fileFor(true, 30, defaultRows()) : before);
}

void ServerBufferSettings::intervalShowsSeparatorsAndNegativesInParentheses_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("stored");
  QTest::newRow("negative") << "-5000"
                            << "(5,000)" << -5000;
  QTest::newRow("parentheses") << "(12)"
                               << "(12)" << -12;
  QTest::newRow("thousands") << "1234567"
                             << "1,234,567" << 1234567;
  QTest::newRow("beyond 32 bits") << "99999999999"
                                  << "2,147,483,647" << 2147483647;
}

void ServerBufferSettings::intervalShowsSeparatorsAndNegativesInParentheses() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(int, stored);
  TestMachine machine;
  writeSettingsFile(machine, kFile, "[Buffering]\r\nDirtyBufferFlushCheckInterval=-1234\r\n");
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  QCOMPARE(interval(dialog), QString("(1,234)"));
  typeAndLeave(child<QLineEdit>(dialog, "edtDirtyBufferFlushCheckInterval"), typed);
  QCOMPARE(interval(dialog), shown);
  clickControl(dialog, "btnOk");
  QVERIFY(readSettingsFile(machine, kFile)
              .starts_with("[Buffering]\r\nDirtyBufferFlushCheckInterval=" +
                           std::to_string(stored) + "\r\nFileIOBuffering=0\r\n\r\n"));
}

void ServerBufferSettings::helpOpensItsTopic() {
  TestMachine machine;
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  clickControl(dialog, "btnHelp");
  QCOMPARE(lastHelpTopicPage(machine), L"\"index.html?I_O-Buffering.html\"");
}

void ServerBufferSettings::aNumberPastTheCellsRangeIsRefusedWithAMessage_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");  // the cell afterwards
  QTest::addColumn<QString>("message");
  QTest::newRow("ten digits that fit") << "2147483647"
                                       << "2147483647"
                                       << "";
  QTest::newRow("negative") << "-5"
                            << "-5"
                            << "";
  QTest::newRow("eleven digits")
      << "12345678901"
      << "64"
      << "12345678901 does not fit the Block Size, which takes whole numbers from -2147483648 to "
         "2147483647. The cell keeps 64.";
  QTest::newRow("one past the largest")
      << "2147483648"
      << "64"
      << "2147483648 does not fit the Block Size, which takes whole numbers from -2147483648 to "
         "2147483647. The cell keeps 64.";
}

// Every digit typed reaches the cell's editor; a number the setting cannot hold is said, not cut.
void ServerBufferSettings::aNumberPastTheCellsRangeIsRefusedWithAMessage() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QString, message);
  TestMachine machine;
  ServerBufferSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  ModalAnswerer answerer;
  QTableWidget* grid = gridOf(dialog);
  const int messages = int(kFilePatterns.indexOf("*Messages.table"));
  QCOMPARE(grid->item(messages, 1)->text(), QString("64"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, messages, 1));
  QTest::keyClick(grid->viewport(), Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), typed);
  QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), typed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::qWait(50);  // the message comes once the editor has closed (later on a slow build)
  QTRY_COMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
  QCOMPARE(grid->item(messages, 1)->text(), shown);
}

QTEST_MAIN(ServerBufferSettings)
#include "test_server_buffer_settings.moc"
