#pragma once
// The ports the Ringlark Server needs, each with the programs that hold it: read when the window
// opens and again on Refresh. Shown modally.
#include <QDialog>

class QTableWidget;

class ServerPortsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ServerPortsDialog(QWidget* parent = nullptr);

 private:
  void loadPorts();

  QTableWidget* m_portsTable = nullptr;
};
