# The program built for Windows: Qt for Windows (Qt's own kit, or the static Qt of the
# cross-build), nettle, and the Win32 libraries Win32Host calls. Qt NetworkAuth is used where
# that Qt has it; without it the contacts sign-in says so when started.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Sql PrintSupport
  OPTIONAL_COMPONENTS NetworkAuth)
if(NOT TARGET Qt6::NetworkAuth)
  message(STATUS "Qt NetworkAuth not found: the contacts sign-in reports it is missing")
endif()
add_compile_definitions(UNICODE _UNICODE _WIN32_WINNT=0x0A00 NOMINMAX)
set(RL_PLATFORM_FOLDER src/platform/win32)
set(RL_WIN32_LIBRARIES ws2_32 iphlpapi version shell32 ole32 oleaut32 uuid advapi32)

# A cross-build's pkg-config looks at the Windows libraries only, never at this system's.
if(CMAKE_CROSSCOMPILING AND RL_MINGW_TRIPLET)
  set(ENV{PKG_CONFIG_LIBDIR} /usr/${RL_MINGW_TRIPLET}/lib/pkgconfig)
endif()
find_package(PkgConfig)

# nettle: NETTLE_ROOT names an unpacked nettle for Windows (include/nettle, lib/libnettle.a);
# without it pkg-config is asked.
set(NETTLE_ROOT "" CACHE PATH "nettle for Windows: the folder holding include/ and lib/")
if(NETTLE_ROOT)
  add_library(rlnettle STATIC IMPORTED)
  set_target_properties(rlnettle PROPERTIES IMPORTED_LOCATION ${NETTLE_ROOT}/lib/libnettle.a
    INTERFACE_INCLUDE_DIRECTORIES ${NETTLE_ROOT}/include)
  set(RL_NETTLE rlnettle)
else()
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
  set(RL_NETTLE PkgConfig::NETTLE)
endif()

# mingw: the C++ runtime linked in, so the program needs no compiler DLLs beside it.
if(MINGW)
  set(RL_WIN32_LINK_OPTIONS -static)
endif()
