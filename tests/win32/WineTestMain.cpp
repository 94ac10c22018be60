// Runs the Win32 tests with Win32Host as the process-wide host, on a thread initialised for COM
// as the program's window thread is.
#include <gtest/gtest.h>
#include <objbase.h>

#include "platform/win32/Win32Host.h"

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  platform::setHost(std::make_unique<platform::Win32Host>());
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
