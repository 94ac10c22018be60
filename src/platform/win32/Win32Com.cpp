#include "platform/win32/Win32Com.h"

namespace platform::win32 {

ComApartment::ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment() {
  if (SUCCEEDED(result_)) CoUninitialize();
}

Variant::Variant(const AutomationValue& from) {
  VariantInit(&value);
  if (auto text = std::get_if<std::wstring>(&from)) {
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text->data(), UINT(text->size()));
  } else if (auto number = std::get_if<std::int32_t>(&from)) {
    value.vt = VT_I4;
    value.lVal = *number;
  } else {
    value.vt = VT_BOOL;
    value.boolVal = std::get<bool>(from) ? VARIANT_TRUE : VARIANT_FALSE;
  }
}

Variant::~Variant() {
  VariantClear(&value);
}

void Variant::coerce(VARTYPE type) {
  checkCom(VariantChangeType(&value, &value, 0, type));
}

}  // namespace platform::win32
