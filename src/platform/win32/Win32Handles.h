#pragma once
// Owning wrappers of Windows handles: each is closed by its own function when it goes out of
// scope, on every path.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace platform::win32 {

template <auto Close>
struct Closer {
  template <class Pointer>
  void operator()(Pointer handle) const {
    Close(handle);
  }
};

template <class Handle, auto Close>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<Close>>;

using KernelHandle = Owned<HANDLE, CloseHandle>;
using ScHandle = Owned<SC_HANDLE, CloseServiceHandle>;
using KeyHandle = Owned<HKEY, RegCloseKey>;
using LocalMemory = Owned<HLOCAL, LocalFree>;

}  // namespace platform::win32
