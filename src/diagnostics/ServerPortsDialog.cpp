#include "diagnostics/ServerPortsDialog.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTableWidget>

#include "diagnostics/DiagnosticsGrid.h"
#include "services/ServerPorts.h"
#include "system/WideText.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedWidget.h"
#include "widgets/RefreshKey.h"
#include "widgets/Reported.h"
#include "widgets/ScreenCursor.h"

namespace {
constexpr int kWidth = 600;
constexpr int kHeight = 260;

// Left to right; the grid is filled by position.
constexpr GridColumn kColumns[] = {{"Port", "Port", 70},
                                   {"Protocol", "Protocol", 70},
                                   {"Purpose", "Used For", 150},
                                   {"Program", "Program", 180},
                                   {"Process", "Process ID", 0}};

QStringList rowOf(const ServerPort& port, const PortOwner* owner) {
  QStringList row{
      QString::number(port.port),
      port.protocol == platform::PortListener::Tcp ? QStringLiteral("TCP") : QStringLiteral("UDP"),
      QString::fromLatin1(port.purpose)};
  if (!owner)
    row << QStringLiteral("(not in use)") << QString();
  else if (owner->processId == 0 && owner->program.empty())
    row << QStringLiteral("(another program)") << QString();
  else if (owner->program.empty())
    row << QStringLiteral("(unknown)") << QString::number(owner->processId);
  else if (isProductProgram(owner->program))  // holding its own port: no conflict
    row << qtext(owner->program) + QStringLiteral(" (Ringlark 5)")
        << QString::number(owner->processId);
  else
    row << qtext(owner->program) << QString::number(owner->processId);
  return row;
}

// One row per program holding a port, one row for a port that no program holds.
std::vector<QStringList> portRows() {
  const auto ports = serverPortsFromSettings();
  const auto owners = portOwners(ports);
  std::vector<QStringList> rows;
  for (const auto& port : ports) {
    bool held = false;
    for (const auto& owner : owners)
      if (owner.port.protocol == port.protocol && owner.port.port == port.port) {
        rows.push_back(rowOf(port, &owner));
        held = true;
      }
    if (!held) rows.push_back(rowOf(port, nullptr));
  }
  return rows;
}
}  // namespace

ServerPortsDialog::ServerPortsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Server Ports"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);
  m_portsTable = createDiagnosticsGrid(this, QStringLiteral("grdPorts"), kColumns, QString());
  auto* refreshButton = newNamed<QPushButton>("btnRefresh", QStringLiteral("Refresh"), this);
  auto* m_closeButton = newNamed<QPushButton>("btnClose", QStringLiteral("Close"), this);
  m_closeButton->setDefault(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_portsTable, 0, 0, 1, 3);
  layout->addWidget(refreshButton, 1, 1);
  layout->addWidget(m_closeButton, 1, 2);
  layout->setColumnStretch(0, 1);
  connect(refreshButton, &QPushButton::clicked, this,
          reported(this, &ServerPortsDialog::loadPorts));
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
  addRefreshKey(this, [refreshButton] { refreshButton->click(); });
  loadPorts();
}

// A failure of the system's tables is shown and leaves the grid empty.
void ServerPortsDialog::loadPorts() {
  m_portsTable->setRowCount(0);
  std::vector<QStringList> rows;
  try {
    HourglassScope hourglass;
    rows = portRows();
  } catch (const std::exception& error) {
    showError(QStringLiteral("The ports in use could not be listed."),
              QString::fromUtf8(error.what()));
    return;
  }
  m_portsTable->setRowCount(int(rows.size()));
  for (int row = 0; row < int(rows.size()); ++row)
    for (int column = 0; column < int(rows[std::size_t(row)].size()); ++column)
      m_portsTable->setItem(row, column, new QTableWidgetItem(rows[std::size_t(row)][column]));
}
