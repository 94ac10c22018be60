#!/usr/bin/env bash
# The processor time ControlCenter.exe (scripts/build-windows.sh) costs while it idles under Wine,
# beside a minimal Qt program built with the same Windows kit: each runs a minute on its own in
# one prefix with the eight Windows stand-ins installed as services (two of them running), and
# its own user and system time are added to those of the prefix's wineserver and services.exe
# (/proc/PID/stat) over that minute.
#   scripts/wine-idle-cpu.sh [BUILD_DIR] [SECONDS]   (defaults: build, 60)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${RL_UNDER_XVFB:-}" ]; then
  RL_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
source scripts/common.sh
source scripts/windows-kit.sh
source scripts/wine-prefix.sh
source scripts/wine/common.sh  # wait_window
fail() {
  echo "Idle processor time under Wine: FAILED: $*" >&2
  exit 1
}
build="$(realpath -m "${1:-build}")"
seconds="${2:-60}"
exe="$build/windows/ControlCenter.exe"
[ -f "$exe" ] || fail "$exe is missing: build it with scripts/build-windows.sh"
wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"

# The anchor: a window with one label, nothing else.
anchor="$build/windows/idle-anchor"
mkdir -p "$anchor"
cat >"$anchor/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.21)
project(idleanchor CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
qt_add_executable(idleanchor WIN32 main.cpp)
target_link_libraries(idleanchor PRIVATE Qt6::Widgets)
target_link_options(idleanchor PRIVATE -static)
CMAKE
cat >"$anchor/main.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Idle anchor");
  label.setWindowTitle("Idle anchor");
  label.resize(400, 200);
  label.show();
  return app.exec();
}
CPP
unpack_windows_kit "$build" >/dev/null
cmake -S "$anchor" -B "$anchor/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$anchor/build" -j "$(job_count)" >/dev/null

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/rl-wine-idle.XXXXXX")"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d LC_ALL=C.UTF-8
finish() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT
make_wine_prefix "$anchor/wineboot.log" || fail "creating the Wine prefix"
"$wine64" reg add 'HKLM\SYSTEM\CurrentControlSet\Services\LanmanServer\Parameters' \
  /v IRPStackSize /t REG_DWORD /d 25 /f >/dev/null 2>&1
drive="$WINEPREFIX/drive_c"
for program in "${DEMO_PROGRAMS[@]:0:8}"; do
  mkdir -p "$drive/$(dirname "$program")"
  cp "$build/win32/bin/$(basename "$program")" "$drive/$program"
done

# The prefix's processes of a name (as the kernel names them: 15 characters at most).
prefix_processes() { # name
  local pid
  for pid in $(pgrep -x "$1"); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}
# User and system time of the processes, in clock ticks.
cpu_ticks() { # pid...
  local total=0 pid
  for pid in "$@"; do total=$((total + $(sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'))); done
  echo "$total"
}
measure() { # title process-name
  local pids before after
  pids=($(prefix_processes "$2") $(prefix_processes wineserver64) $(prefix_processes wineserver)
    $(prefix_processes services.exe))
  before=$(cpu_ticks "${pids[@]}")
  sleep "$seconds"
  after=$(cpu_ticks "${pids[@]}")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v title="$1" -v s="$seconds" \
    'BEGIN { printf "%s: %.2f s of processor time in %d s (program, wineserver, services.exe)\n", title, t / hz, s }'
}

# The anchor keeps the prefix's services alive until the control center runs.
"$wine64" "$anchor/build/idleanchor.exe" >/dev/null 2>&1 &
disown $!
anchor_window="$(wait_window "Idle anchor" 240)" || fail "the minimal Qt program did not appear"
for program in "${DEMO_PROGRAMS[@]:0:8}"; do
  "$wine64" "C:\\${program//\//\\}" /install >/dev/null 2>&1 || fail "installing $program"
done
"$wine64" sc start "Ringlark 5 Server" >/dev/null 2>&1
"$wine64" sc start "Courierbay 6" >/dev/null 2>&1
sleep 15
measure "Minimal Qt program" idleanchor.exe
"$wine64" "$exe" >"$anchor/control-center.log" 2>&1 &
disown $!
wait_window "Ringlark 5 Service Control Center" 240 >/dev/null || fail "the main window did not appear"
xdotool windowclose "$anchor_window" 2>/dev/null || true
sleep 20
measure "ControlCenter.exe on its Home page" ControlCenter.e
