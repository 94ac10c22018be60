#pragma once
// What one status tick found of the eight services: the poller gathers it, the pages, the Home
// page and the tray only draw it.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include "app/RowState.h"
#include "app/ServiceEndWatch.h"
#include "app/ServiceTable.h"
#include "platform/WindowsHost.h"

// Why the service manager gave no value: its code, where it gave one.
struct ManagerRefusal {
  std::optional<std::uint32_t> code;
};
template <class T>
using ManagerRead = std::variant<T, ManagerRefusal>;

// How the service starts and what its manager does when it fails.
struct ServiceSettings {
  ManagerRead<platform::ServiceStartConfig> start;
  ManagerRead<platform::ServiceFailureActions> recovery;
};

struct ServiceSnapshot {
  RowState state = RowState::Unknown;
  QString reason;  // why the state is Unknown, in one line; may be empty
  // The service manager's status; none: not installed (or the check failed).
  std::optional<platform::ServiceStatus> status;
  bool running = false;  // its process runs
  bool ended = false;    // this tick saw it end without this program asking (lastEnd holds how)
  std::optional<ServiceEnd> lastEnd;
  // Read for the service whose page is shown, none for the others.
  std::optional<ServiceSettings> settings;
};

struct PollSnapshot {
  PerService<ServiceSnapshot> services;
  PerService<QString> versions;  // of each program file; "n/a" without the file
  QDateTime at;
};
