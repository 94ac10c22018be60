#pragma once
// What the dashboard shows of each catalogue row: its page, menu item, Home line, messages and
// the page's further buttons. Index i is row i of the service catalogue and menu item i + 1.
#include <array>
#include <vector>

class MainWindow;

struct PageButton {
  const char* caption;
  const char* description;
  const char* objectName;
  void (MainWindow::*onClick)(int row);  // none: the button has no action
  bool enabled = true;
};

struct DashboardRow {
  const char* infix;  // in control names: m_installButton<infix>, lbl<infix>Status ...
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

const std::array<DashboardRow, 8>& dashboardRows();

inline constexpr int kServerRow = 5;
// The rows Start All and Stop All act on, in order.
inline constexpr std::array<int, 6> kAllServicesRows = {0, 1, 3, 4, 5, 6};
// The order in which version labels are refreshed.
inline constexpr std::array<int, 8> kVersionLabelOrder = {0, 3, 4, 5, 6, 7, 2, 1};
