# The mingw-w64 sub-build: this project configured again with cmake/mingw-w64.cmake, building
# Win32Host, the Windows stand-ins and the Win32 tests. Skipped, with a message, where mingw-w64,
# Wine or the GoogleTest sources are missing (./test installs them).
set(RL_WIN32_ENABLED OFF)
find_program(RL_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(RL_MINGW_WINDRES x86_64-w64-mingw32-windres)
# Debian keeps wine64 and its wineserver out of the PATH.
find_program(RL_WINE64 wine64 HINTS /usr/lib/wine /usr/lib64/wine)
find_program(RL_WINESERVER wineserver HINTS /usr/lib/wine /usr/lib64/wine)
set(RL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the mingw build")

set(missing)
foreach(tool RL_MINGW_CXX RL_MINGW_WINDRES RL_WINE64 RL_WINESERVER)
  if(NOT ${tool})
    list(APPEND missing ${tool})
  endif()
endforeach()
if(NOT EXISTS ${RL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  list(APPEND missing RL_GOOGLETEST_SOURCE)
endif()
if(missing)
  message(STATUS "Windows sub-build skipped, not found: ${missing} (./test installs them)")
  return()
endif()

include(ExternalProject)
ExternalProject_Add(win32parts
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/win32
  PREFIX ${CMAKE_BINARY_DIR}/win32-steps
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
    -DRL_WIN32_PARTS_ONLY=ON
    -DCMAKE_BUILD_TYPE=Release
    -DRL_GOOGLETEST_SOURCE=${RL_GOOGLETEST_SOURCE}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
set(RL_WIN32_BIN ${CMAKE_BINARY_DIR}/win32/bin)
set(RL_WIN32_ENABLED ON)
