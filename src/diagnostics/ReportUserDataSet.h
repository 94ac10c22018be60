#pragma once
// A report's user data set: the report prints rangeEndCount rows and asks onGetValue for each
// variable of the row being printed (recNo). A variable nobody answers stays empty.
#include <QString>
#include <QVariant>
#include <functional>

class ReportUserDataSet {
 public:
  using GetValueEvent = std::function<void(const QString& name, QVariant& value)>;

  int rangeEndCount = 0;
  GetValueEvent onGetValue;

  int recNo() const { return m_recNo; }  // from 0

  QVariant value(int row, const QString& name) {
    m_recNo = row;
    QVariant value;
    if (onGetValue) onGetValue(name, value);
    return value;
  }

 private:
  int m_recNo = 0;
};
