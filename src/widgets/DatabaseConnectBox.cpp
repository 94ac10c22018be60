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
  ConnectCursor() : m_own(!QGuiApplication::overrideCursor()) { setHourglassCursor(); }
  ~ConnectCursor() {
    if (m_own) setNormalCursor();
  }
  ConnectCursor(const ConnectCursor&) = delete;
  ConnectCursor& operator=(const ConnectCursor&) = delete;

 private:
  bool m_own;
};

}  // namespace

bool connectShowingErrors(const std::function<void()>& connect) {
  ConnectCursor busy;
  try {
    connect();
    return true;
  } catch (const DatabaseConnectError& error) {
    setNormalCursor();  // the box never shows the hourglass, not even inside a caller's busy task
    showError(QString::fromUtf8(error.what()), error.reason());
    return false;
  }
}
