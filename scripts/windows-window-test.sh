#!/usr/bin/env bash
# Drives ControlCenter.exe (scripts/build-windows.sh) under Wine on a virtual display, from
# outside with xdotool, as an administrator would on a Windows PC: against real Win32 services
# (the Windows stand-ins of the sub-build, copied to where an installation keeps them and
# registered with Wine's service manager) and against the project's PostgreSQL server on a
# loopback address, over TLS with a client certificate. Each flow (scripts/wine/) prints
# "<flow> under Wine: passed"; screenshots of each window, taken by window id, go to
# BUILD_DIR/windows (BUILD_DIR/windows/DPI dpi at another scale than 100%).
#   scripts/windows-window-test.sh [BUILD_DIR] [DPI]   (defaults: build, 96)
set -euo pipefail
cd "$(dirname "$0")/.."
screen_width=1280 screen_height=1024
if [ -z "${RL_UNDER_XVFB:-}" ]; then
  # The display's number searched from the scale's, so that both scales' runs, started together,
  # never pick the same one.
  RL_UNDER_XVFB=1 exec xvfb-run -a -n "${2:-96}" -s "-screen 0 ${screen_width}x${screen_height}x24" \
    "$0" "$@"
fi
source scripts/common.sh
source scripts/wine-prefix.sh
for part in common database dashboard server-settings options command-line courierbay \
  template-editors diagnostics sign-in; do
  source "scripts/wine/$part.sh"
done
build="$(realpath -m "${1:-build}")"
exe="$build/windows/ControlCenter.exe"
standins="$build/win32/bin"
dpi="${2:-96}"
shots="$build/windows"
[ "$dpi" = 96 ] || shots="$build/windows/$dpi dpi"
mkdir -p "$shots"
rm -f "$shots"/window-*.png  # this run's pictures only
wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
service="Ringlark 5 Server"
# An address of this build folder and scale alone (127.0.2.x), apart from the demonstration's
# (127.0.0.1-3) and the CTest servers' (127.0.0.10-209), so that both scales and other build
# folders may run at the same time.
database_address="127.0.2.$((1 + $(cksum <<<"$build $dpi" | cut -d' ' -f1) % 250))"

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/rl-wine-window.XXXXXX")"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d LC_ALL=C.UTF-8
finish() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  stop_wine_database
  [ -n "${provider:-}" ] && kill "$provider" 2>/dev/null || true
}
trap finish EXIT

start_wine_database "$build" "$database_address" "$dpi"
# The program reads the installation's key and the connection secrets through Windows paths.
export RINGLARK_CIPHER_KEY_FILE="$WINE_CIPHER_KEY_FILE"
export RINGLARK_DATABASE_CONNECTION_FILE="$WINE_CONNECTION_FILE"

make_wine_prefix "$shots/wineboot.log" || fail "creating the Wine prefix"
[ "$dpi" = 96 ] || set_dpi "$dpi"
drive="$WINEPREFIX/drive_c"
prepare_server_settings
# The server's settings: a port of 13000 for Server Settings to keep, and the database server's
# address as the override.
ini="$drive/users/Public/Documents/Norvalex Software/Ringlark 5/Ringlark5Server.ini"
mkdir -p "$(dirname "$ini")"
printf '[Server]\r\nServerPort=13000\r\nServerIPAddress=%s\r\n' "$database_address" >"$ini"
for program in "${DEMO_PROGRAMS[@]:0:8}"; do
  mkdir -p "$drive/$(dirname "$program")"
  cp "$standins/$(basename "$program")" "$drive/$program"
done

# The program keeps the prefix's services alive while it runs; it is started first.
"$wine64" "$exe" >"$shots/window-test.log" 2>&1 &
disown $!  # ended with the prefix
window="$(wait_window "Ringlark 5 Service Control Center" 240)" ||
  fail "the main window did not appear"
flow_second_start 0 1 2  # just after the window appears
for program in "${DEMO_PROGRAMS[@]:0:8}"; do
  "$wine64" "C:\\${program//\//\\}" /install || fail "installing $program"
done
sleep 3

flow_dashboard
flow_keyboard
flow_recovery
flow_second_start 0 0.2 0.5
flow_command_line
flow_console_twin
flow_server_settings
flow_options
flow_courierbay_queue  # starts the server, which the windows below need running
flow_courierbay_settings
flow_template_editors
flow_server_sessions
flow_fake_database_server
flow_sql_performance_log
flow_contacts_sign_in
# Last: Wine's service manager keeps a hung service's ended process listed as running, and the
# 200% flow restarts the program with the prefix.
flow_hung_stop
[ "$dpi" = 96 ] && flow_high_scale
echo "Windows window test at $dpi dpi passed ($unpainted_boxes message boxes and editors over dialogs" \
  "left unpainted by Wine on this display; see scripts/wine/common.sh)"
