#pragma once
// A report's user data set: the report prints RangeEndCount rows and asks OnGetValue for each
// variable of the row being printed (RecNo). A variable nobody answers stays empty.
#include <QString>
#include <QVariant>
#include <functional>

class TReportUserDataSet {
 public:
  using TGetValueEvent = std::function<void(const QString& VarName, QVariant& Value)>;

  int RangeEndCount = 0;
  TGetValueEvent OnGetValue;

  int RecNo() const { return FRecNo; }  // from 0

  QVariant Value(int row, const QString& VarName) {
    FRecNo = row;
    QVariant value;
    if (OnGetValue) OnGetValue(VarName, value);
    return value;
  }

 private:
  int FRecNo = 0;
};
