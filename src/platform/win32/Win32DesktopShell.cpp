// Opening an address as the desktop's user: through the shell's own process, so that a web
// browser started for the program never inherits its elevation.
#include <windows.h>
// shlobj.h, exdisp.h and shldisp.h need the definitions of windows.h first.
#include <exdisp.h>
#include <shldisp.h>
#include <shlobj.h>

#include "platform/win32/Win32Com.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Host.h"

namespace platform {
namespace {

using win32::ComPtr;

bool processIsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return true;
  win32::KernelHandle owned(token);
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size))
    return true;  // not known: treated as elevated, the safe side
  return elevation.TokenIsElevated != 0;
}

template <class Interface, class From>
ComPtr<Interface> query(From* object) {
  void* result = nullptr;
  if (!object || FAILED(object->QueryInterface(__uuidof(Interface), &result))) return nullptr;
  return ComPtr<Interface>(static_cast<Interface*>(result));
}

// The desktop's shell (the shell window of the desktop, its view's automation object and that
// object's application): the shell of the signed-in user, in the shell's own process.
ComPtr<IShellDispatch2> desktopShell() {
  void* object = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                              __uuidof(IShellWindows), &object)))
    return nullptr;
  ComPtr<IShellWindows> windows(static_cast<IShellWindows*>(object));
  VARIANT none;
  VariantInit(&none);
  long window = 0;
  IDispatch* desktop = nullptr;
  if (windows->FindWindowSW(&none, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, &desktop) !=
          S_OK ||
      !desktop)
    return nullptr;
  ComPtr<IDispatch> ownedDesktop(desktop);
  ComPtr<IServiceProvider> provider = query<IServiceProvider>(desktop);
  IShellBrowser* browser = nullptr;
  if (!provider || FAILED(provider->QueryService(SID_STopLevelBrowser, __uuidof(IShellBrowser),
                                                 reinterpret_cast<void**>(&browser))))
    return nullptr;
  ComPtr<IShellBrowser> ownedBrowser(browser);
  IShellView* view = nullptr;
  if (FAILED(browser->QueryActiveShellView(&view)) || !view) return nullptr;
  ComPtr<IShellView> ownedView(view);
  void* background = nullptr;
  if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, __uuidof(IDispatch), &background)))
    return nullptr;
  ComPtr<IDispatch> ownedBackground(static_cast<IDispatch*>(background));
  ComPtr<IShellFolderViewDual> folderView = query<IShellFolderViewDual>(ownedBackground.get());
  IDispatch* application = nullptr;
  if (!folderView || FAILED(folderView->get_Application(&application)) || !application)
    return nullptr;
  ComPtr<IDispatch> ownedApplication(application);
  return query<IShellDispatch2>(application);
}

}  // namespace

std::uint32_t Win32Host::openAsDesktopUser(const std::wstring& file) {
  constexpr int kShowNormal = SW_SHOWNORMAL;
  win32::ComApartment apartment;
  if (ComPtr<IShellDispatch2> shell = desktopShell()) {
    win32::Variant arguments(std::wstring{}), directory(std::wstring{}),
        operation(std::wstring(L"open")), show(std::int32_t{kShowNormal});
    BSTR name = SysAllocStringLen(file.data(), UINT(file.size()));
    const HRESULT result =
        shell->ShellExecute(name, arguments.value, directory.value, operation.value, show.value);
    SysFreeString(name);
    return SUCCEEDED(result) ? 0 : HRESULT_CODE(result);
  }
  // Without the desktop's shell only a program without elevation opens it itself.
  if (processIsElevated()) return ERROR_NOT_SUPPORTED;
  return shellExecute(L"open", file, L"", L"", kShowNormal);
}

}  // namespace platform
