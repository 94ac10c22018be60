# The Windows parts, configured by the mingw-w64 sub-build: Win32Host with the Qt-free pieces of
# the platform seam, the program's routines written without Qt, the Windows stand-ins, and the
# Win32 tests that run under Wine.
set(CMAKE_AUTOMOC OFF)
enable_language(RC)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_compile_definitions(UNICODE _UNICODE _WIN32_WINNT=0x0A00 NOMINMAX)
# Static runtime: the programs run in a fresh Wine prefix without the mingw DLLs.
add_link_options(-static)

include(cmake/Sources.cmake)
rl_glob(WIN32_HOST_SOURCES src/platform/win32)
add_library(rlwin32 STATIC ${WIN32_HOST_SOURCES} src/platform/OsError.cpp src/platform/Utf.cpp
  src/platform/HostInstance.cpp src/platform/OwnerOnlyAccess.cpp src/platform/EntryTrust.cpp)
target_include_directories(rlwin32 PUBLIC src)
target_link_libraries(rlwin32 PUBLIC ws2_32 iphlpapi version shell32 ole32 oleaut32 uuid advapi32)

# The program's own service, permission, shell and firewall routines, as the Win32 tests call them.
add_library(rlroutines STATIC src/services/ServiceManagement.cpp src/system/FilePermissions.cpp
  src/system/ShellRoutines.cpp src/system/FirewallRules.cpp src/services/PortOwners.cpp)
target_link_libraries(rlroutines PUBLIC rlwin32)

add_subdirectory(standins/win32)
add_subdirectory(tests/win32)
