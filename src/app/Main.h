#pragma once
// The control center's main window. For now: the eight catalogue rows with what the machine
// reports of each (installed, running, version), read when the window is created.
#include <QWidget>

class QTableWidget;

class TfrmMain : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmMain(QWidget* parent = nullptr);

 private:
  void FormCreate();
  void UpdateServiceStatuses();

  QTableWidget* grdServices = nullptr;
};
