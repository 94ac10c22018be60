#!/usr/bin/env bash
# Drives ControlCenter.exe (scripts/build-windows.sh) under Wine on a virtual display, from
# outside with xdotool, against real Win32 services: the Windows stand-ins of the sub-build,
# copied to where an installation keeps them and registered with Wine's service manager.
# Clicking Start and Stop on the Ringlark 5 Server page must start and stop the real service;
# the page's buttons are enabled only from the state the dashboard read, so each click also
# shows that the dashboard saw the service's real state. Then the Server Settings dialog must read
# and write the real registry value IRPStackSize and its settings file. Screenshots go to
# BUILD_DIR/windows.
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
# A window by its id: captures of the whole screen leave dialogs black on this virtual display.
screenshot() {
  local which=(-root)
  [ -n "${2:-}" ] && which=(-id "$2")
  xwd -silent "${which[@]}" | convert xwd:- "$shots/window-$1.png" &&
    echo "Screenshot: $shots/window-$1.png"
}
wait_window() {
  local found
  for _ in $(seq 40); do
    found="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)"
    [ -n "$found" ] && echo "$found" && return 0
    sleep 0.5
  done
  return 1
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
# What the Server Settings dialog must find: IRPStackSize 25 and a server port of 13000.
irp_key='HKLM\SYSTEM\CurrentControlSet\Services\LanmanServer\Parameters'
"$wine64" reg add "$irp_key" /v IRPStackSize /t REG_DWORD /d 25 /f >/dev/null 2>&1 ||
  fail "setting IRPStackSize"
ini="$drive/users/Public/Documents/Norvalex Software/Ringlark 5/Ringlark5Server.ini"
mkdir -p "$(dirname "$ini")"
printf '[Server]\r\nServerPort=13000\r\n' >"$ini"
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

# Server Settings: without a database driver its SQL logging check reports that it cannot
# connect; that box is answered. On the second page one step down the IRP list from the value
# read (25) must store 26; OK must write the port read (13000) back with the dialog's other keys.
click 210 225  # Settings
settings="$(wait_window "Server Settings")" || fail "Server Settings did not open"
if box="$(wait_window "Ringlark 5 Control Center")"; then
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove --window "$box" $((WIDTH - 50)) $((HEIGHT - 24)) click 1
fi
sleep 2  # the page repaints where the box stood
screenshot settings "$settings"
xdotool mousemove --window "$settings" 170 22 click 1  # the Support Use Only page
sleep 1
xdotool mousemove --window "$settings" 350 339 click 1  # the IRP list
sleep 1
xdotool key Down
sleep 0.3
xdotool key Return
sleep 0.5
screenshot settings-irp "$settings"
xdotool mousemove --window "$settings" 536 22 click 1  # OK
sleep 2
irp="$("$wine64" reg query "$irp_key" /v IRPStackSize 2>/dev/null | tr -d '\r' |
  sed -n 's/.*IRPStackSize *REG_DWORD *0x\([0-9a-fA-F]*\).*/\1/p')"
[ "$irp" = 1a ] || fail "IRPStackSize is '$irp' after choosing the item below 25, not 0x1a"
grep -q '^ServerPort=13000' "$ini" || fail "Server Settings did not keep the server port it read"
grep -q '^NotificationsPort=' "$ini" || fail "Server Settings did not write its settings file"
echo "Windows window test passed: the dashboard under Wine started and stopped $service, and" \
  "Server Settings read and wrote IRPStackSize and Ringlark5Server.ini"
