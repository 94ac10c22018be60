#include <stdexcept>

#include "platform/WindowsHost.h"

namespace platform {
namespace {
std::unique_ptr<WindowsHost>& instance() {
  static std::unique_ptr<WindowsHost> current;
  return current;
}
}  // namespace

WindowsHost& host() {
  if (!instance()) throw std::logic_error("No Windows host has been set up.");
  return *instance();
}

void setHost(std::unique_ptr<WindowsHost> newHost) {
  instance() = std::move(newHost);
}

bool hostIsSet() {
  return instance() != nullptr;
}

}  // namespace platform
