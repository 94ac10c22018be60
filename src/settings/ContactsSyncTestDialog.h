#pragma once
// The result of a contacts sync test: the names of the contacts the service returned.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class ContactsSyncTestDialog : public QDialog {
  Q_OBJECT
 public:
  ContactsSyncTestDialog(const QString& caption, const QStringList& lines,
                         QWidget* parent = nullptr);

 private:
  QPlainTextEdit* m_testEdit;
};
