#!/usr/bin/env bash
# Cross-builds ControlCenter.exe for 64-bit Windows with mingw-w64, linked statically with the Qt,
# nettle and PostgreSQL client for Windows (scripts/windows-kit.sh), Qt's PostgreSQL driver among
# Qt's plugins: one file that runs without any DLL beside it.
#   scripts/build-windows.sh [BUILD_DIR]   (default: build; the program and its console twin
#   ControlCenter.com: BUILD_DIR/windows)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
source scripts/windows-kit.sh
build="$(realpath -m "${1:-build}")"

if ! windows_kit_present; then
  echo "ControlCenter.exe cannot be built: $(windows_kit_missing)." >&2
  exit 1
fi
unpack_windows_kit "$build"
start=$(date +%s)
cmake -S . -B "$build/windows" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release -DNETTLE_ROOT="$NETTLE_WINDOWS" \
  -DPOSTGRESQL_ROOT="$POSTGRESQL_WINDOWS" "${compiler_launcher[@]}" >/dev/null
cmake --build "$build/windows" -j "$(job_count)" --target ControlCenter ControlCenterConsole \
  signinprobe databaseprobe
exe="$build/windows/ControlCenter.exe"
x86_64-w64-mingw32-strip "$exe" "$build/windows/ControlCenter.com" \
  "$build/windows/signinprobe.exe" "$build/windows/databaseprobe.exe"
echo "Built $exe: $(($(stat -c %s "$exe") / 1048576)) MB in $(($(date +%s) - start)) s"
