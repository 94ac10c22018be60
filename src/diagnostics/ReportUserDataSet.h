#pragma once
// A report's user data set: the report prints RangeEndCount rows and asks OnGetValue for each
// variable of the row being printed (recNo). A variable nobody answers stays empty.
#include <QString>
#include <QVariant>
#include <functional>

class ReportUserDataSet {
 public:
  using GetValueEvent = std::function<void(const QString& VarName, QVariant& Value)>;

  int RangeEndCount = 0;
  GetValueEvent OnGetValue;

  int recNo() const { return m_recNo; }  // from 0

  QVariant value(int row, const QString& VarName) {
    m_recNo = row;
    QVariant value;
    if (OnGetValue) OnGetValue(VarName, value);
    return value;
  }

 private:
  int m_recNo = 0;
};
