#pragma once
// The printed SQL performance log: US Letter landscape with 10 mm margins; the title on the
// first page, the headings and a rule on every page, one data band per row of the data set
// (dbSQLLog) and a footer with the time printed and the page number.
#include <QList>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "diagnostics/ReportUserDataSet.h"

// A printing stopped at the user's word: nothing of it is to be kept.
class ReportCancelled : public std::runtime_error {
 public:
  ReportCancelled() : std::runtime_error("The report was cancelled.") {}
};

class SQLPerformanceLogReport {
 public:
  // Told after each row printed how many are done; false stops the printing.
  using Progress = std::function<bool(int rowsDone)>;

  explicit SQLPerformanceLogReport(ReportUserDataSet& data) : m_data(data) {}

  static QString title();
  static QStringList headings();
  static QPageLayout defaultPageLayout();

  int rowCount() const { return m_data.rangeEndCount; }
  // The five variables of a row of the data set, as the data set answers them.
  QStringList row(int row) const;
  QList<QStringList> rows() const;

  // Lays the report out on the device's pages, beginning on its current page. Where pages break
  // depends on the device's page layout and metrics. Raises when the device cannot be painted,
  // and ReportCancelled when progress says stop.
  void print(QPagedPaintDevice& device, const Progress& progress = {}) const;

 private:
  ReportUserDataSet& m_data;
};
