# The program built for Windows: Qt for Windows (Qt's own kit, or the static Qt of the
# cross-build), nettle, PostgreSQL's client library, and the Win32 libraries Win32Host calls.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Sql PrintSupport)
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

# PostgreSQL's client library and Qt's driver over it. POSTGRESQL_ROOT names an unpacked static
# client for Windows (include/, lib/libpq.a with OpenSSL's libssl.a and libcrypto.a beside it),
# whose QPSQL plugin the static Qt holds; the plugin is linked and imported by the program. A
# shared Qt (Qt's own kit) loads its driver plugin at run time and needs neither.
set(POSTGRESQL_ROOT "" CACHE PATH "static PostgreSQL client for Windows: the folder holding include/ and lib/")
if(POSTGRESQL_ROOT)
  set(PostgreSQL_INCLUDE_DIR ${POSTGRESQL_ROOT}/include)
  set(PostgreSQL_TYPE_INCLUDE_DIR ${POSTGRESQL_ROOT}/include/server)
  set(PostgreSQL_LIBRARY ${POSTGRESQL_ROOT}/lib/libpq.a)
  find_package(PostgreSQL REQUIRED)
  set_property(TARGET PostgreSQL::PostgreSQL APPEND PROPERTY INTERFACE_LINK_LIBRARIES
    ${POSTGRESQL_ROOT}/lib/libssl.a ${POSTGRESQL_ROOT}/lib/libcrypto.a
    ws2_32 secur32 crypt32 gdi32 advapi32 user32 shell32)
  include(${Qt6Sql_DIR}/Qt6QPSQLDriverPluginConfig.cmake)
  set(RL_LIBPQ PostgreSQL::PostgreSQL)
  set(RL_STATIC_SQL_DRIVER Qt6::QPSQLDriverPlugin)
endif()
