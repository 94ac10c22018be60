#!/usr/bin/env bash
# Runs a Win32 test program under Wine in a throwaway prefix. The prefix is made once, before
# anything else starts in it (two programs starting on a missing prefix race), and however the
# tests end its processes are ended through its wineserver and the prefix is removed.
#   run-under-wine.sh WINE64 WINESERVER PROGRAM [ARGUMENTS...]
set -uo pipefail
wine64="$1"
wineserver="$2"
shift 2

source "$(dirname "$0")/../../scripts/wine-prefix.sh"
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/rl-wine.XXXXXX")"
wineboot_log="$WINEPREFIX.wineboot.log"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
export LC_ALL=C.UTF-8  # Wine gives C locales the English (United States) settings
unset DISPLAY WAYLAND_DISPLAY

finish() {
  # Never signal the wineserver itself: -k ends the prefix's processes, -w waits for it to go.
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  rm -rf "$WINEPREFIX" "$wineboot_log"
}
trap finish EXIT
trap 'exit 143' TERM INT

make_wine_prefix "$wineboot_log" || exit 1
# Wine makes no junction itself; a Unix symbolic link in the prefix stands for one (to a folder)
# or for a file link. The link tests look for them in C:\rl-links.
links="$WINEPREFIX/drive_c/rl-links"
mkdir -p "$links/Real" && printf '[S]\r\nK=1\r\n' >"$links/Real/target.ini" &&
  ln -s "$links/Real" "$links/FolderLink" && ln -s "$links/Real/target.ini" "$links/FileLink.ini"
"$wine64" "$@"
