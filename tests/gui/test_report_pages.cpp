// The printed log breaks its lines and pages at the same places on every device: the preview
// (the screen's resolution), a printer's and the PDF's.
#include <QBuffer>
#include <QPdfWriter>
#include <QtTest>

#include "diagnostics/SQLPerformanceLogReport.h"

namespace {

// Counts the pages a report asks for.
class CountingPdfWriter : public QPdfWriter {
 public:
  using QPdfWriter::QPdfWriter;
  bool newPage() override {
    ++pages;
    return QPdfWriter::newPage();
  }
  int pages = 1;
};

// Rows whose statements wrap over one to forty lines.
void fillWithWrappingStatements(ReportUserDataSet& data) {
  data.rangeEndCount = 160;
  data.onGetValue = [&data](const QString& name, QVariant& value) {
    const int row = data.recNo() + 1;
    if (name == QLatin1String("Process"))
      value = QStringLiteral("Process") + QString(" worker_%1").arg(row).repeated(row % 37 + 1) +
              QStringLiteral(" end");
    else
      value = QStringLiteral("%1 %2").arg(name).arg(row);
  };
}

}  // namespace

class ReportPages : public QObject {
  Q_OBJECT
 private slots:
  void everyResolutionBreaksThePagesAlike();
};

void ReportPages::everyResolutionBreaksThePagesAlike() {
  ReportUserDataSet data;
  fillWithWrappingStatements(data);
  const SQLPerformanceLogReport report(data);
  QMap<int, int> pagesAt;
  for (int resolution : {72, 96, 120, 144, 300, 600, 1200}) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    CountingPdfWriter writer(&pdf);
    writer.setResolution(resolution);
    writer.setPageLayout(SQLPerformanceLogReport::defaultPageLayout());
    report.print(writer);
    pagesAt[resolution] = writer.pages;
  }
  QVERIFY2(pagesAt.first() > 10, qPrintable(QString::number(pagesAt.first())));
  for (auto at = pagesAt.begin(); at != pagesAt.end(); ++at)
    QVERIFY2(at.value() == pagesAt.first(),
             qPrintable(QStringLiteral("%1 pages at %2 dpi, %3 at 72")
                            .arg(at.value())
                            .arg(at.key())
                            .arg(pagesAt.first())));
}

QTEST_MAIN(ReportPages)
#include "test_report_pages.moc"
