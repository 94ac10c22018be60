# The one CTest entry of the Windows parts: the Win32 tests built by the mingw-w64 sub-build,
# run under wine64 in a throwaway prefix.
if(RL_WIN32_ENABLED)
  add_test(NAME win32_under_wine
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh ${RL_WINE64} ${RL_WINESERVER}
      ${RL_WIN32_BIN}/Win32HostTests.exe)
  set_tests_properties(win32_under_wine PROPERTIES TIMEOUT 300)
endif()
