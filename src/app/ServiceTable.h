#pragma once
// The product's eight services, one row each: what Windows knows of the service, and what the
// dashboard shows of it (its page, menu item, Home line, messages and further buttons). Fixed
// rows, not settings.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// In the menu's order; a service's page is menu item pageOf(service) (0 is Home).
enum class Service {
  AutoUpdate,
  CallerId,
  ContactsSync,
  Courierbay,
  Notification,
  Server,
  ServiceMonitor,
  Skyloft
};
inline constexpr std::size_t kServiceCount = 8;
inline constexpr std::array<Service, kServiceCount> kServices = {
    Service::AutoUpdate,   Service::CallerId, Service::ContactsSync,   Service::Courierbay,
    Service::Notification, Service::Server,   Service::ServiceMonitor, Service::Skyloft};
// The services Start All and Stop All act on, in order.
inline constexpr std::array<Service, 6> kStartAllServices = {
    Service::AutoUpdate,   Service::CallerId, Service::Courierbay,
    Service::Notification, Service::Server,   Service::ServiceMonitor};
// The order in which version labels are refreshed.
inline constexpr std::array<Service, kServiceCount> kVersionLabelOrder = {
    Service::AutoUpdate,     Service::Courierbay, Service::Notification, Service::Server,
    Service::ServiceMonitor, Service::Skyloft,    Service::ContactsSync, Service::CallerId};

constexpr std::size_t indexOf(Service service) {
  return std::size_t(service);
}
constexpr int pageOf(Service service) {
  return int(service) + 1;
}
// The service whose page is menu item page; none for Home.
constexpr const Service* serviceOfPage(int page) {
  return page >= 1 && page <= int(kServiceCount) ? &kServices[std::size_t(page - 1)] : nullptr;
}

// Per-service values of one kind, indexed by the service.
template <class T>
class PerService {
 public:
  T& operator[](Service service) { return m_values[indexOf(service)]; }
  const T& operator[](Service service) const { return m_values[indexOf(service)]; }
  void fill(const T& value) { m_values.fill(value); }

 private:
  std::array<T, kServiceCount> m_values{};
};

// The tools a service page offers besides Install, Start, Stop and Uninstall; the window maps
// each to its handler.
enum class PageTool {
  Logs,
  Processes,
  ServerPorts,
  DatabasePermissions,
  ServerSessions,
  CourierbayQueue,
  CourierbaySettings,
  ContactsSyncSettings,
  ServerSettings,
  AutoUpdateSettings,
  ServiceMonitorSettings,
  NotificationSettings
};

struct PageButton {
  const char* caption;
  const char* description;
  const char* objectName;
  std::optional<PageTool> tool;  // none: the button has no action
  bool enabled = true;
};

struct ServiceRow {
  const char* caption;       // row name as the dashboard labels it
  const char* serviceName;   // Windows service (key) name
  const char* executable;    // fixed path on the server PC
  const char* processImage;  // executable's file name in lower case
  const char* logName;       // argument of the log viewer; empty when the row has none
  bool shown;                // hidden rows are polled but have no menu item or Home line
  const char* infix;         // in control names: btnInstall<infix>, lbl<infix>Status ...
  const char* tabName;
  const char* menuCaption;
  int menuIcon;
  const char* headerCaption;
  const char* helpTopic;  // empty: Help does nothing on this page
  const char* pageTitle;
  const char* homeCaption;
  const char* installMissing;  // error when the executable is missing
  const char* uninstallMissing;
  std::vector<PageButton> buttons;  // after Install, Start, Stop, Uninstall
};

const ServiceRow& serviceRow(Service service);
// The Windows service (key) name, as the service manager routines take it.
std::wstring windowsServiceName(Service service);
