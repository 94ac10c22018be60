#include "widgets/DatabaseConnectBox.h"

#include <QGuiApplication>

#include "database/DatabaseConnect.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenCursor.h"

namespace {

// A caller that shows the hourglass for a longer task keeps it; otherwise the normal cursor comes
// back on every way out.
class ConnectCursor {
 public:
  ConnectCursor() : m_own(!QGuiApplication::overrideCursor()) { SetHourglassCursor(); }
  ~ConnectCursor() {
    if (m_own) SetNormalCursor();
  }
  ConnectCursor(const ConnectCursor&) = delete;
  ConnectCursor& operator=(const ConnectCursor&) = delete;

 private:
  bool m_own;
};

}  // namespace

bool ConnectShowingErrors(const std::function<void()>& connect) {
  ConnectCursor busy;
  try {
    connect();
    return true;
  } catch (const DatabaseConnectError& error) {
    SetNormalCursor();  // the box never shows the hourglass, not even inside a caller's busy task
    ShowError(QString::fromUtf8(error.what()), error.Reason());
    return false;
  }
}
