// The SQL performance log viewer against the server: loading after the start delay, the grid's
// texts, the printed report read back from its PDF export, the quick export, an unreachable
// server and a failing query.
#include <time.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "database/DatabaseConnect.h"
#include "diagnostics/ReportPreview.h"
#include "diagnostics/SQLPerformanceLogDialog.h"
#include "support/CaseTrace.h"
#include "support/DatabaseTestMain.h"
#include "support/Heartbeat.h"
#include "support/ModalAnswerer.h"
#include "support/TestDatabase.h"

namespace {

const QStringList kHeadings = {"Executed On", "User", "Process", "Execution Time", "Rows Affected"};
const QString kTitle = "SQL Performance Log";
const QString kUnableToConnect = "Unable to connect to Ringlark Server.";
constexpr int kLoadWait = 5000;

// The program's resident memory now, and the most it has held.
double statusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    double kilobytes = 0;
    if (key == field && status >> kilobytes) return kilobytes / 1024.0;
  }
  return 0;
}
double residentMegabytes() {
  return statusMegabytes("VmRSS:");
}
double peakResidentMegabytes() {
  return statusMegabytes("VmHWM:");
}
constexpr double kPointsPerMm = 72 / 25.4;

// A word of a PDF page and its box, in points from the top left corner of the page.
struct PdfWord {
  // Counts from 1, because PdfWords steps it at each page tag before it reads that page's words.
  int page;
  double xMin, yMin, xMax, yMax;
  QString text;
};

QString runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished() || process.exitCode() != 0)
    throw std::runtime_error(
        (program + " failed: " + process.readAllStandardError()).toStdString());
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, lines laid out as printed.
QStringList pdfPages(const QString& pdf) {
  QStringList pages = runTool("pdftotext", {"-layout", pdf, "-"}).split(u'\f');
  pages.removeLast();  // after the last page's form feed
  return pages;
}

QList<PdfWord> pdfWords(const QString& pdf) {
  const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
  static const QRegularExpression item(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QList<PdfWord> words;
  int page = 0;
  for (const QRegularExpressionMatch& match : item.globalMatch(html)) {
    if (match.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                     match.captured(3).toDouble(), match.captured(4).toDouble(),
                     match.captured(5)});
  }
  return words;
}

PdfWord wordNamed(const QList<PdfWord>& words, const QString& text) {
  for (const PdfWord& word : words)
    if (word.text == text) return word;
  throw std::runtime_error("no word " + text.toStdString());
}

}  // namespace

class SQLPerformanceLog : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void loadsAfterTheStartDelayAndShowsTheServersValuesAsText();
  void anEmptyLogShowsItsTextAndPrintsTitleHeadingsAndFooterOnly();
  void thePreviewAndThePdfHaveTheSamePages();
  void aFullLogPrintsOverSeveralPagesWithHeadingsAndPageNumbers();
  void aLongProcessWrapsInItsColumnAndMakesItsLineTaller();
  void aProcessTallerThanAPageContinuesOnTheNextPages();
  void quickExportWritesTheGridsTextsAsCommaSeparatedValues();
  void quickExportKeepsFormulaLikeFieldsAsText();
  void theHeadingsPrintBoldAndTheRowsRegular();
  void aLongLogArrivesWithoutHoldingTheWindowAndGivesItsMemoryBack();
  void aLongLogPreviewsAndExportsWithoutHoldingTheWindowAndGivesItsMemoryBack();
  void cancellingTheExportLeavesNoFileAndCancellingThePreviewOpensNone();
  void anUnreachableServerGivesBothMessagesOnceAndTheWindowStaysUsable();
  void aFailingQueryShowsTheServersMessageAndEndsTheSession();

 private:
  void log(const QString& executedOn, const QString& user, const QString& process,
           double executionTime, int rowsAffected) {
    fixture->db.exec(
        "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
        "rowsaffected, statement) VALUES ($1::timestamptz, $2, $3, $4, $5, 'SELECT 1')",
        {executedOn, user, process, executionTime, rowsAffected});
  }

  static QTableWidget* grid(SQLPerformanceLogDialog& form) {
    return form.findChild<QTableWidget*>("grdLog");
  }

  static QList<QStringList> gridTexts(SQLPerformanceLogDialog& form) {
    QList<QStringList> rows;
    for (int row = 0; row < grid(form)->rowCount(); ++row) {
      QStringList texts;
      for (int column = 0; column < grid(form)->columnCount(); ++column)
        texts << grid(form)->item(row, column)->text();
      rows << texts;
    }
    return rows;
  }

  static bool emptyTextVisible(SQLPerformanceLogDialog& form) {
    for (QLabel* label : grid(form)->viewport()->findChildren<QLabel*>())
      if (label->text() == "No log information available.") return label->isVisible();
    return false;
  }

  // Shows the window and waits for the start timer to fire and the load to end.
  static void showAndLoad(SQLPerformanceLogDialog& form, int wait = kLoadWait) {
    form.show();
    auto* timer = form.findChild<QTimer*>("tmrStart");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(waitFor([&] { return !timer->isActive() && !form.isLoading(); }, wait));
  }

  // Clicks Print, presses one of the preview's export buttons, saves under the given name and
  // closes the preview. Returns the pages the preview showed.
  int exportReport(SQLPerformanceLogDialog& form, ModalAnswerer& answerer, const char* button,
                   const QString& file) {
    bool pressed = false, saved = false;
    int previewPages = -1;
    answerer.onDialog = [&](QWidget* modal) {
      if (watchModal) watchModal(modal);
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // The folder first, then the bare name typed into the name box. selectFile() would
        // leave the box as it is whenever it has the focus, and the default name be saved.
        dialog->setDirectory(QFileInfo(file).absolutePath());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(file).fileName());
        static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        saved = true;
      } else if (qobject_cast<QProgressDialog*>(modal)) {
        // the pages are being made
      } else if (auto* preview = qobject_cast<ReportPreview*>(modal)) {
        if (saved) {
          previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
          preview->close();
        } else if (!pressed) {
          pressed = true;
          QTimer::singleShot(0, preview->findChild<QAction*>(button), &QAction::trigger);
        }
      } else {
        modal->close();
      }
    };
    QTest::mouseClick(form.findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    answerer.onDialog = nullptr;
    return previewPages;
  }

  QString printToPdf(SQLPerformanceLogDialog& form, ModalAnswerer& answerer,
                     int* previewPages = nullptr) {
    const QString file = folder->filePath("log.pdf");
    const int pages = exportReport(form, answerer, "btnExportPdf", file);
    if (previewPages) *previewPages = pages;
    return file;
  }

  // A log of generated statements, every eighth from a program with a long name that wraps.
  void fillLog(int rows) {
    fixture->db.exec(
        "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
        "rowsaffected, statement) SELECT now() - g * interval '1 second', 'user' || g % 7, "
        "CASE WHEN g % 8 = 0 THEN repeat('LongProgramName' || g || ' ', 6) ELSE 'Program' || g "
        "END, g * 1.25, g, 'SELECT 1' FROM generate_series(1, $1) g",
        {rows});
  }

  std::optional<DatabaseTest> fixture;
  std::optional<QTemporaryDir> folder;
  std::function<void(QWidget*)> watchModal;  // sees every modal window an export meets first
};

void SQLPerformanceLog::init() {
  fixture.emplace();
  folder.emplace();
  qputenv("TZ", "UTC");
  tzset();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void SQLPerformanceLog::cleanup() {
  watchModal = nullptr;
  folder.reset();
  fixture.reset();
}

void SQLPerformanceLog::loadsAfterTheStartDelayAndShowsTheServersValuesAsText() {
  log("2024-03-05 14:07:09+00", "ringlark_admin", "Ringlark5Server.exe", 12.5, 3);
  log("2024-11-20 09:30:00+00", "reception", "Workstation.exe", 1234.0625, 0);
  fixture->machine.host().setLongTimeFormat(L"h:mm:ss tt");
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  form.show();
  QTest::qWait(500);
  QCOMPARE(grid(form)->rowCount(), 0);  // not before the window has been up a second
  showAndLoad(form);
  const QList<QStringList> expected = {
      {"3/5/24 2:07:09 PM", "ringlark_admin", "Ringlark5Server.exe", "12.5", "3"},
      {"11/20/24 9:30:00 AM", "reception", "Workstation.exe", "1234.0625", "0"}};
  QCOMPARE(gridTexts(form), expected);
  for (int row = 0; row < grid(form)->rowCount(); ++row) {  // one line, never wrapped
    const QString text = grid(form)->item(row, 0)->text();
    QVERIFY2(grid(form)->fontMetrics().horizontalAdvance(text) <= grid(form)->columnWidth(0),
             qPrintable(text));
  }
  QVERIFY(!emptyTextVisible(form));
  // Connected only while loading; the server's list lags the client's close a little.
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(answerer.texts(), QStringList());

  // The report prints the grid's texts.
  const QString page = pdfPages(printToPdf(form, answerer)).value(0);
  for (const QStringList& row : expected)
    for (const QString& text : row) QVERIFY2(page.contains(text), qPrintable(text));
}

void SQLPerformanceLog::anEmptyLogShowsItsTextAndPrintsTitleHeadingsAndFooterOnly() {
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);
  QCOMPARE(grid(form)->rowCount(), 0);
  QVERIFY(emptyTextVisible(form));

  const QStringList pages = pdfPages(printToPdf(form, answerer));
  QCOMPARE(pages.size(), 1);
  QStringList lines = pages[0].split(u'\n', Qt::SkipEmptyParts);
  for (QString& line : lines) line = line.simplified();
  lines.removeAll(QString());
  QVERIFY2(lines.size() == 3, qPrintable(pages[0]));
  QCOMPARE(lines[0], kTitle);
  QCOMPARE(lines[1], kHeadings.join(u' '));
  QVERIFY2(
      QRegularExpression(R"(^Printed at \d\d:\d\d [ap]m on \d\d?/\d\d?/\d\d Ringlark 5 Page 1$)")
          .match(lines[2])
          .hasMatch(),
      qPrintable(lines[2]));
  QCOMPARE(answerer.texts(), QStringList());
}

// Processes that wrap over many lines: the preview breaks its pages where the PDF does.
void SQLPerformanceLog::thePreviewAndThePdfHaveTheSamePages() {
  fixture->db.exec(
      "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
      "rowsaffected, statement) SELECT timestamptz '2024-03-05 08:00:00+00' + g * interval '1 "
      "minute', 'user' || g, 'Process' || repeat(' worker_' || g, g % 37 + 1), g, g, 'SELECT 1' "
      "FROM generate_series(1, 160) g");
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);
  int previewPages = 0;
  const QStringList pages = pdfPages(printToPdf(form, answerer, &previewPages));
  QVERIFY(pages.size() > 10);
  QCOMPARE(previewPages, pages.size());
}

void SQLPerformanceLog::aFullLogPrintsOverSeveralPagesWithHeadingsAndPageNumbers() {
  fixture->db.exec(
      "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
      "rowsaffected, statement) SELECT timestamptz '2024-03-05 08:00:00+00' + g * interval '1 "
      "minute', 'user' || g, 'Process' || lpad(g::text, 3, '0'), g * 1.5, g, 'SELECT 1' "
      "FROM generate_series(1, 256) g");
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);
  QCOMPARE(grid(form)->rowCount(), 256);

  int previewPages = 0;
  const QString pdf = printToPdf(form, answerer, &previewPages);
  const QStringList pages = pdfPages(pdf);
  // 11 mm bands in 195.9 mm: 15 under the title on page 1, 16 on every later page.
  QCOMPARE(pages.size(), 17);
  QCOMPARE(previewPages, 17);
  int printedRows = 0;
  for (int i = 0; i < pages.size(); ++i) {
    const CaseTrace trace(QStringLiteral("page %1").arg(i + 1));
    QCOMPARE(pages[i].contains(kTitle), i == 0);
    QVERIFY(pages[i].simplified().contains(kHeadings.join(u' ')));
    QVERIFY(
        pages[i].contains(QRegularExpression(QString(R"(Ringlark 5\s+Page %1\s*$)").arg(i + 1))));
    printedRows += pages[i].count(QRegularExpression(R"(Process\d\d\d)"));
  }
  QCOMPARE(printedRows, 256);
  QVERIFY(pages.last().contains("Process256"));

  // Arial, or the font with its metrics where Arial is missing; bold for everything but data.
  const QString fonts = runTool("pdffonts", {pdf});
  for (const QString& line : fonts.split(u'\n', Qt::SkipEmptyParts).mid(2))
    QVERIFY2(line.contains(QRegularExpression("Arial|LiberationSans")), qPrintable(line));
  QVERIFY(fonts.contains("Bold"));
}

// A Process text too long for its column wraps inside it, even without spaces, and its band grows
// by the extra line.
void SQLPerformanceLog::aLongProcessWrapsInItsColumnAndMakesItsLineTaller() {
  const QString longProcess = "Ringlark5WorkstationReportingServiceHostForTheNorthfieldClinic1";
  log("2024-03-05 14:00:00+00", "alpha", "Short.exe", 5, 1);
  log("2024-03-05 14:01:00+00", "bravo", longProcess, 6, 2);
  log("2024-03-05 14:02:00+00", "charlie", "Short.exe", 7, 3);
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);

  const QList<PdfWord> words = pdfWords(printToPdf(form, answerer));
  const double bandAfterShort = wordNamed(words, "bravo").yMin - wordNamed(words, "alpha").yMin;
  const double bandAfterLong = wordNamed(words, "charlie").yMin - wordNamed(words, "bravo").yMin;
  QVERIFY2(qAbs(bandAfterShort - 11 * kPointsPerMm) <= 0.5,
           qPrintable(QString::number(bandAfterShort)));
  QVERIFY(bandAfterLong > bandAfterShort + 0.5 * kPointsPerMm);

  // The words printed in the Process column of bravo's band (margin 10 mm, column at 87 mm,
  // 96 mm wide).
  const double left = (10 + 87) * kPointsPerMm, right = (10 + 87 + 96) * kPointsPerMm;
  QString joined;
  QSet<int> lines;
  double bottom = 0;
  for (const PdfWord& word : words) {
    if (word.yMin < wordNamed(words, "bravo").yMin - 1 ||
        word.yMin >= wordNamed(words, "charlie").yMin - 1 || word.xMin < left - 0.5 ||
        word.xMin > right)
      continue;
    QVERIFY(word.xMax <= right + 0.5);
    joined += word.text;
    lines.insert(qRound(word.yMin));
    bottom = std::max(bottom, word.yMax);
  }
  QCOMPARE(joined, longProcess);
  QCOMPARE(lines.size(), 2);
  QVERIFY(wordNamed(words, "charlie").yMin > bottom + 1 * kPointsPerMm);  // the next band is below
}

// A band taller than a page is continued on the next pages between its lines: nothing is lost.
void SQLPerformanceLog::aProcessTallerThanAPageContinuesOnTheNextPages() {
  QStringList longProcess;
  for (int i = 1; i <= 1200; ++i) longProcess << QString("word%1").arg(i, 4, 10, QChar('0'));
  log("2024-03-05 14:00:00+00", "alpha", "Short.exe", 5, 1);
  log("2024-03-05 14:01:00+00", "bravo", longProcess.join(' '), 6, 2);
  log("2024-03-05 14:02:00+00", "charlie", "Short.exe", 7, 3);
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);

  const QString pdf = printToPdf(form, answerer);
  QStringList printed;
  for (const PdfWord& word : pdfWords(pdf))
    if (word.text.startsWith("word")) printed << word.text;
  QCOMPARE(printed, longProcess);
  const QStringList pages = pdfPages(pdf);
  QVERIFY(pages.size() >= 3);
  for (int i = 0; i < pages.size(); ++i) {
    QVERIFY2(pages[i].simplified().contains(kHeadings.join(u' ')), qPrintable(QString::number(i)));
    QVERIFY2(pages[i].contains(QString("Page %1").arg(i + 1)), qPrintable(QString::number(i)));
  }
  QVERIFY(pages.last().contains("charlie"));
}

void SQLPerformanceLog::quickExportWritesTheGridsTextsAsCommaSeparatedValues() {
  log("2024-03-05 14:07:09+00", "ringlark_admin", "Reports, nightly \"full\"", 12.5, 3);
  fixture->machine.host().setLongTimeFormat(L"HH:mm:ss");
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);

  const QString file = folder->filePath("log.csv");
  exportReport(form, answerer, "btnQuickExport", file);
  QFile csv(file);
  QVERIFY(csv.open(QIODevice::ReadOnly));
  QCOMPARE(csv.readAll(),
           "\xEF\xBB\xBF"
           "\"Executed On\",\"User\",\"Process\",\"Execution Time\",\"Rows Affected\"\r\n"
           "\"3/5/24 14:07:09\",\"ringlark_admin\",\"Reports, nightly \"\"full\"\"\",\"12.5\","
           "\"3\"\r\n");
}

// Names that a spreadsheet would run as formulas stay text in the export, also the parts after a
// comma, a semicolon or a tab, where a spreadsheet of another list separator splits the field.
void SQLPerformanceLog::quickExportKeepsFormulaLikeFieldsAsText() {
  log("2024-03-05 14:07:09+00", "@SUM(1+1)", "=HYPERLINK(\"http://x.example\",\"a\")", 12.5, 3);
  log("2024-03-05 14:07:10+00", "-2+3", "+cmd|' /C calc'!A0", 1.5, 0);
  log("2024-03-05 14:07:11+00", "a,@b\t-c", "x;=cmd|' /C calc'!A0", 2.5, 1);
  fixture->machine.host().setLongTimeFormat(L"HH:mm:ss");
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);
  const QString file = folder->filePath("formulas.csv");
  exportReport(form, answerer, "btnQuickExport", file);
  QFile csv(file);
  QVERIFY(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = csv.readAll().split('\n');
  QVERIFY(lines.size() >= 4);
  QCOMPARE(lines[1],
           "\"3/5/24 14:07:09\",\"'@SUM(1+1)\",\"'=HYPERLINK(\"\"http://x.example\"\",\"\"a\"\")\","
           "\"12.5\",\"3\"\r");
  QCOMPARE(lines[2], "\"3/5/24 14:07:10\",\"'-2+3\",\"'+cmd|' /C calc'!A0\",\"1.5\",\"0\"\r");
  QCOMPARE(lines[3],
           "\"3/5/24 14:07:11\",\"a,'@b\t'-c\",\"x;'=cmd|' /C calc'!A0\",\"2.5\",\"1\"\r");
}

// The weight of the printed words, as a PDF reader sees them (a bold face of its own): each
// heading and the title bold, a row's words regular.
void SQLPerformanceLog::theHeadingsPrintBoldAndTheRowsRegular() {
  log("2024-03-05 14:07:09+00", "ringlark_admin", "Ringlark5Server.exe", 12.5, 3);
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);
  const QString xml = runTool("pdftohtml", {"-xml", "-i", "-stdout", printToPdf(form, answerer)});
  const auto printed = [&](const QString& words, bool bold) {
    return xml.contains(QStringLiteral(">%1%2%3</text>")
                            .arg(bold ? "<b>" : "", words.toHtmlEscaped(), bold ? "</b>" : ""));
  };
  for (const QString& heading : kHeadings + QStringList{kTitle})
    QVERIFY2(printed(heading, true), qPrintable(heading + "\n" + xml));
  for (const char* words : {"ringlark_admin", "Ringlark5Server.exe"})
    QVERIFY2(printed(words, false), qPrintable(QString(words) + "\n" + xml));
}

// 200,000 logged statements arrive in batches while a 10 ms timer on the user-interface thread
// keeps beating; once the window is gone, so is the memory the rows took (resident memory, as
// the program is measured).
void SQLPerformanceLog::aLongLogArrivesWithoutHoldingTheWindowAndGivesItsMemoryBack() {
#ifdef RL_SANITIZED  // several times slower: a tenth of the rows shows the same hold-ups
  constexpr int kRows = 20000;
#else
  constexpr int kRows = 200000;
#endif
  ModalAnswerer answerer;
  {
    SQLPerformanceLogDialog first(fixture->db.serverAddress());  // what any first window costs
    showAndLoad(first);
  }
  const double before = residentMegabytes();
  fixture->db.exec(
      "INSERT INTO configuration.statementlog (executedon, username, process, executiontime, "
      "rowsaffected, statement) SELECT now() - g * interval '1 second', 'user' || g % 7, "
      "'Program' || g, g * 1.25, g, 'SELECT 1' FROM generate_series(1, $1) g",
      {kRows});
  {
    SQLPerformanceLogDialog form(fixture->db.serverAddress());
    Heartbeat beat(10);
    form.show();
    QVERIFY(waitFor([&] { return form.findChild<QTimer*>("tmrStart")->isActive(); }));
    QVERIFY(waitFor([&] { return !form.findChild<QTimer*>("tmrStart")->isActive(); }));
    QVERIFY(waitFor([&] { return !form.isLoading(); }, 120000));
    const qint64 held = beat.longestGap();
    QCOMPARE(grid(form)->rowCount(), kRows);
    QCOMPARE(grid(form)->item(kRows - 1, 2)->text(), QString("Program%1").arg(kRows));
#ifndef RL_SANITIZED  // there every allocation unwinds its stack: a batch's items take seconds
    QVERIFY2(held <= 250, qPrintable(QString::number(held)));
#else
    Q_UNUSED(held);
#endif
    QVERIFY(answerer.seen.isEmpty());
#ifndef RL_SANITIZED
    QVERIFY(residentMegabytes() > before + 50);  // the rows took room, which must come back
#endif
  }
#ifndef RL_SANITIZED  // the sanitizers' allocators keep what is freed, for their own checks
  const double after = residentMegabytes();
  QVERIFY2(after <= before * 1.1,
           qPrintable(QString("%1 MB before, %2 MB after").arg(before).arg(after)));
#else
  Q_UNUSED(before);
#endif
}

// 200,000 statements are loaded, their preview's pages and their PDF made under a progress box,
// while a 10 ms timer on the user-interface thread keeps beating; once the window is gone, nine
// tenths at least of the memory they took is back, measured from a first window that previewed
// and exported a log a tenth as long (the code and the caches any first preview and export bring
// in).
void SQLPerformanceLog::aLongLogPreviewsAndExportsWithoutHoldingTheWindowAndGivesItsMemoryBack() {
#ifdef RL_SANITIZED  // there only what it does is judged, not how long it holds
  constexpr int kRows = 5000;
#else
  constexpr int kRows = 200000;
#endif
  ModalAnswerer answerer;
  fillLog(kRows / 10);
  {
    SQLPerformanceLogDialog first(fixture->db.serverAddress());
    showAndLoad(first);
    QFile::remove(printToPdf(first, answerer));  // what any first preview and export cost
  }
  fixture->db.exec("DELETE FROM configuration.statementlog");
  const double before = residentMegabytes();
  std::ofstream("/proc/self/clear_refs") << "5";  // the most held counts from here
  fillLog(kRows);
  {
    SQLPerformanceLogDialog form(fixture->db.serverAddress());
    std::optional<Heartbeat> beat(std::in_place, 10);
    form.show();
    QVERIFY(waitFor([&] { return form.findChild<QTimer*>("tmrStart")->isActive(); }));
    QVERIFY(waitFor([&] { return !form.isLoading() && grid(form)->rowCount() > 0; }, 120000));
    QCOMPARE(grid(form)->rowCount(), kRows);
    const qint64 loadHeld = beat->longestGap();
    bool progressShown = false;
    // The longest holds of making the preview and of exporting, and the preview's pages.
    auto previewAndExport = [&] {
      qint64 previewHeld = -1;
      beat.emplace(10);
      watchModal = [&](QWidget* modal) {
        if (qobject_cast<QProgressDialog*>(modal)) progressShown = true;
        if (qobject_cast<ReportPreview*>(modal) && previewHeld < 0) {
          previewHeld = beat->longestGap();  // the pages made, the preview up
          beat.emplace(10);
        }
      };
      int pages = 0;
      const QString pdf = printToPdf(form, answerer, &pages);
      const qint64 exportHeld = beat->longestGap();
      watchModal = nullptr;
      return std::tuple{previewHeld, exportHeld, pages, pdf};
    };
    QElapsedTimer clock;
    clock.start();
    auto [previewHeld, exportHeld, previewPages, pdf] = previewAndExport();
    const qint64 firstTime = clock.elapsed();
    // A hold the code makes comes back; one a loaded machine made seldom does twice.
    if (previewHeld < 0 || previewHeld > 250 || exportHeld > 250) {
      QFile::remove(pdf);
      const auto [previewAgain, exportAgain, pagesAgain, pdfAgain] = previewAndExport();
      previewHeld = std::min(previewHeld < 0 ? previewAgain : previewHeld, previewAgain);
      exportHeld = std::min(exportHeld, exportAgain);
      previewPages = pagesAgain;
      pdf = pdfAgain;
    }
    qInfo(
        "%d rows, %d pages, preview and export in %lld ms; the user-interface thread held at "
        "most %lld ms loading, %lld ms making the preview, %lld ms exporting",
        kRows, previewPages, firstTime, loadHeld, previewHeld, exportHeld);
    QVERIFY(previewPages > kRows / 20);
    QCOMPARE(pdfPages(pdf).size(), previewPages);
    QVERIFY(progressShown);
#ifndef RL_SANITIZED
    QVERIFY2(previewHeld >= 0 && previewHeld <= 250, qPrintable(QString::number(previewHeld)));
    QVERIFY2(exportHeld <= 250, qPrintable(QString::number(exportHeld)));
#endif
    QCOMPARE(answerer.texts(), QStringList());
  }
#ifndef RL_SANITIZED
  // What is kept of what the window took: a few megabytes of it stay with the C library's arenas
  // and caches from run to run, the pages never.
  const double after = residentMegabytes(), peak = peakResidentMegabytes();
  qInfo("resident memory: %.0f MB before, %.0f MB at most, %.0f MB after the window closed", before,
        peak, after);
  QVERIFY(peak > before + 100);
  QVERIFY2(
      after - before <= 0.1 * (peak - before),
      qPrintable(
          QString("%1 MB before, %2 MB at most, %3 MB after").arg(before).arg(peak).arg(after)));
#else
  Q_UNUSED(before);
#endif
}

// Cancel in the export's progress box writes no file, not even one of part of the pages, and
// keeps the preview; Cancel while the preview's pages are made opens no preview.
void SQLPerformanceLog::cancellingTheExportLeavesNoFileAndCancellingThePreviewOpensNone() {
#ifdef RL_SANITIZED  // several times slower: a tenth of the pages takes as long to make
  fillLog(6000);
#else
  fillLog(60000);
#endif
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form, 120000);
  QStringList boxes;
  bool previewShown = false;
  watchModal = [&](QWidget* modal) {
    if (auto* box = qobject_cast<QProgressDialog*>(modal);
        box && box->labelText().contains("PDF")) {
      boxes << box->labelText();
      box->cancel();
    }
  };
  const QString file = folder->filePath("cancelled.pdf");
  QVERIFY(exportReport(form, answerer, "btnExportPdf", file) > 0);  // the preview stayed
  QCOMPARE(boxes, QStringList{"Exporting the report to PDF..."});
  QVERIFY(!QFileInfo::exists(file));
  QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

  boxes.clear();
  answerer.onDialog = [&](QWidget* modal) {
    if (auto* box = qobject_cast<QProgressDialog*>(modal)) {
      boxes << box->labelText();
      box->cancel();
    } else {
      previewShown = previewShown || qobject_cast<ReportPreview*>(modal);
      modal->close();
    }
  };
  QTest::mouseClick(form.findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
  answerer.onDialog = nullptr;
  QCOMPARE(boxes, QStringList{"Preparing the pages of the report..."});
  QVERIFY(!previewShown);
  QCOMPARE(answerer.texts(), QStringList());
  QVERIFY(form.isVisible());
}

void SQLPerformanceLog::anUnreachableServerGivesBothMessagesOnceAndTheWindowStaysUsable() {
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(TestDatabase::unreachableAddress());
  showAndLoad(form);
  QCOMPARE(answerer.texts(),
           (QStringList{QString::fromLatin1(kConnectErrorText), kUnableToConnect}));
  for (const SeenBox& box : answerer.seen) QCOMPARE(box.icon, QMessageBox::Critical);
  QVERIFY(emptyTextVisible(form));

  QCOMPARE(pdfPages(printToPdf(form, answerer)).size(), 1);
  QCOMPARE(answerer.seen.size(), 2);
  QTest::keyClick(&form, Qt::Key_Escape);
  QVERIFY(!form.isVisible());
}

void SQLPerformanceLog::aFailingQueryShowsTheServersMessageAndEndsTheSession() {
  log("2024-03-05 14:07:09+00", "ringlark_admin", "Ringlark5Server.exe", 12.5, 3);
  fixture->db.exec("REVOKE SELECT ON configuration.loggedstatements FROM ringlark_client");
  auto regrant = qScopeGuard([&] {
    fixture->db.exec("GRANT SELECT ON configuration.loggedstatements TO ringlark_client");
  });
  ModalAnswerer answerer;
  SQLPerformanceLogDialog form(fixture->db.serverAddress());
  showAndLoad(form);
  QCOMPARE(answerer.seen.size(), 1);
  QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  QVERIFY(answerer.seen[0].text.startsWith("Unable to connect to Ringlark Server: "));
  QVERIFY(answerer.seen[0].text.contains("permission denied for view loggedstatements"));
  QCOMPARE(grid(form)->rowCount(), 0);
  QVERIFY(waitFor([&] { return fixture->db.loginSessions() == 0; }));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

RL_DATABASE_TEST_MAIN(SQLPerformanceLog)
#include "test_sql_performance_log.moc"
