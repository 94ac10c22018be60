#pragma once
// Names the case of a table loop in the log when a check inside it fails: the failed check
// returns from the test function, and the trace goes out of scope on the way.
#include <QString>
#include <QTest>

class CaseTrace {
 public:
  explicit CaseTrace(QString name) : m_name(std::move(name)) {}
  ~CaseTrace() {
    if (QTest::currentTestFailed()) qWarning("in case: %s", qPrintable(m_name));
  }
  CaseTrace(const CaseTrace&) = delete;
  CaseTrace& operator=(const CaseTrace&) = delete;

 private:
  QString m_name;
};
