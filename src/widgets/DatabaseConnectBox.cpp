#include "widgets/DatabaseConnectBox.h"

#include <QGuiApplication>

#include "database/DatabaseConnect.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ScreenCursor.h"

namespace {

// A caller that shows the hourglass for a longer task keeps it; otherwise the normal cursor comes
// back on every way out.
class TConnectCursor {
 public:
  TConnectCursor() : FOwn(!QGuiApplication::overrideCursor()) { SetHourglassCursor(); }
  ~TConnectCursor() {
    if (FOwn) SetNormalCursor();
  }
  TConnectCursor(const TConnectCursor&) = delete;
  TConnectCursor& operator=(const TConnectCursor&) = delete;

 private:
  bool FOwn;
};

}  // namespace

bool ConnectShowingErrors(const std::function<void()>& connect) {
  TConnectCursor busy;
  try {
    connect();
    return true;
  } catch (const EDatabaseConnectError& error) {
    SetNormalCursor();  // the box never shows the hourglass, not even inside a caller's busy task
    ShowError(QString::fromUtf8(error.what()), error.Reason());
    return false;
  }
}
