#pragma once
// The result of a contacts sync test: the names of the contacts the service returned.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class TfrmContactsSyncTest : public QDialog {
  Q_OBJECT
 public:
  TfrmContactsSyncTest(const QString& caption, const QStringList& lines, QWidget* parent = nullptr);

 private:
  QPlainTextEdit* mmoTest;
};
