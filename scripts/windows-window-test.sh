#!/usr/bin/env bash
# Drives ControlCenter.exe (scripts/build-windows.sh) under Wine on a virtual display, from
# outside with xdotool, against real Win32 services: the Windows stand-ins of the sub-build,
# copied to where an installation keeps them and registered with Wine's service manager.
# Clicking Start and Stop on the Ringlark 5 Server page must start and stop the real service;
# the page's buttons are enabled only from the state the dashboard read, so each click also
# shows that the dashboard saw the service's real state. Screenshots go to BUILD_DIR/windows.
#   scripts/windows-window-test.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${RL_UNDER_XVFB:-}" ]; then
  RL_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
source scripts/common.sh
build="$(realpath -m "${1:-build}")"
exe="$build/windows/ControlCenter.exe"
standins="$build/win32/bin"
shots="$build/windows"
wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
service="Ringlark 5 Server"

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/rl-wine-window.XXXXXX")"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d LC_ALL=C.UTF-8
finish() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT

fail() {
  echo "Windows window test FAILED: $*" >&2
  screenshot failed
  exit 1
}
screenshot() {
  xwd -root -silent | convert xwd:- "$shots/window-$1.png" && echo "Screenshot: $shots/window-$1.png"
}
# The service's state as Wine's service manager reports it (sc query).
service_state() {
  "$wine64" sc query "$service" 2>/dev/null | tr -d '\r' | sed -n 's/^ *STATE *: *[0-9]* *\([A-Z_]*\).*/\1/p'
}
wait_for_state() {
  for _ in $(seq 60); do
    [ "$(service_state)" = "$1" ] && return 0
    sleep 0.5
  done
  return 1
}

DISPLAY= "$wine64" wineboot -i >/dev/null 2>&1 || fail "creating the Wine prefix"
"$wineserver" -w
drive="$WINEPREFIX/drive_c"
for program in "${DEMO_PROGRAMS[@]:0:8}"; do
  mkdir -p "$drive/$(dirname "$program")"
  cp "$standins/$(basename "$program")" "$drive/$program"
done

# The program keeps the prefix's services alive while it runs; it is started first.
"$wine64" "$exe" >"$shots/window-test.log" 2>&1 &
disown $!  # ended with the prefix
window=""
for _ in $(seq 120); do
  window="$(xdotool search --name "^Ringlark 5 Service Control Center$" 2>/dev/null | head -1)" && [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || fail "the main window did not appear"
for program in "${DEMO_PROGRAMS[@]:0:8}"; do
  "$wine64" "C:\\${program//\//\\}" /install || fail "installing $program"
done
# The Home page shows every service stopped; then the server's page, its Start, its Stop.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
sleep 3
screenshot home
[ "$(service_state)" = STOPPED ] || fail "$service is not stopped after its /install"
click 87 249  # the menu's Ringlark Server
sleep 2
click 206 114  # Start
wait_for_state RUNNING || fail "Start in the window did not start $service ($(service_state))"
sleep 3
screenshot started
click 206 150  # Stop
wait_for_state STOPPED || fail "Stop in the window did not stop $service ($(service_state))"
sleep 3
screenshot stopped
echo "Windows window test passed: the dashboard under Wine started and stopped $service"
