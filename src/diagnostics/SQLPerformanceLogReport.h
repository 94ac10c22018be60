#pragma once
// The printed SQL performance log: US Letter landscape with 10 mm margins; the title on the
// first page, the headings and a rule on every page, one data band per row of the data set
// (dbSQLLog) and a footer with the time printed and the page number.
#include <QList>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QStringList>

#include "diagnostics/ReportUserDataSet.h"

class SQLPerformanceLogReport {
 public:
  explicit SQLPerformanceLogReport(ReportUserDataSet& data) : m_data(data) {}

  static QString title();
  static QStringList headings();
  static QPageLayout defaultPageLayout();

  // The five variables of every row of the data set, as the data set answers them.
  QList<QStringList> rows() const;

  // Lays the report out on the device's pages, beginning on its current page. Where pages break
  // depends on the device's page layout and metrics. Raises when the device cannot be painted.
  void print(QPagedPaintDevice& device) const;

 private:
  ReportUserDataSet& m_data;
};
