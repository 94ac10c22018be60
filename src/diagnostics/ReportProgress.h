#pragma once
// The progress of a long printing of the report, with Cancel. The report is painted on the
// user-interface thread (the preview's and the printer's devices belong to it); between stretches
// of painting the event loop turns, so that the program's windows keep painting and Cancel can be
// pressed. The box itself shows only when the printing takes a while.
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

class QWidget;

class ReportProgress {
 public:
  ReportProgress(QWidget* owner, const QString& label, int rows);

  // The report's progress: false once Cancel was pressed.
  bool advance(int rowsDone);

 private:
  QProgressDialog m_box;
  QElapsedTimer m_sinceTurn;
};
