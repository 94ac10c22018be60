#pragma once
// COM for the automation objects: the apartment, owned interface pointers, values as VARIANTs.
#include <windows.h>
// objbase.h and oleauto.h need the definitions of windows.h first.
#include <objbase.h>
#include <oleauto.h>

#include <memory>
#include <string>

#include "platform/WindowsHost.h"
#include "platform/win32/Win32Error.h"

namespace platform::win32 {

// COM stays initialised on this thread while an object lives; a thread already in another
// apartment keeps that one.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, Releaser>;

// Creates the class registered under progId and asks it for one interface.
template <class Interface>
ComPtr<Interface> createByProgId(const std::wstring& progId, REFIID interfaceId) {
  CLSID classId{};
  checkCom(CLSIDFromProgID(progId.c_str(), &classId));
  void* object = nullptr;
  checkCom(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                            interfaceId, &object));
  return ComPtr<Interface>(static_cast<Interface*>(object));
}

// A VARIANT that clears itself; coerce converts it the way automation converts arguments.
struct Variant {
  explicit Variant(const AutomationValue& from);
  ~Variant();
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  void coerce(VARTYPE type);
  VARIANT value;
};

}  // namespace platform::win32
