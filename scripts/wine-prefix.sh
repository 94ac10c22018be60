# Makes a fresh Wine prefix ready, for the scripts that run programs under Wine. Sourced; needs
# WINEPREFIX (an empty or missing folder) and the variables wine64 and wineserver.
#   make_wine_prefix LOG   wineboot's output goes to LOG; 0 once the prefix is ready. A failed
#                          try is made once more from scratch; after the second, says why.

# The prefix is complete once everything wineboot started has ended (wineserver -w) and the
# registry has been written out.
wine_prefix_ready() {
  [ -f "$WINEPREFIX/system.reg" ] && [ -d "$WINEPREFIX/drive_c/windows/system32" ]
}

make_wine_prefix() { # log
  local log="$1" try
  for try in 1 2; do
    echo "== wineboot -i, try $try of 2, $(date +%T)" >>"$log"
    if DISPLAY= WAYLAND_DISPLAY= timeout 300 "$wine64" wineboot -i >>"$log" 2>&1 &&
      timeout 300 "$wineserver" -w >>"$log" 2>&1 && wine_prefix_ready; then
      return 0
    fi
    echo "== the prefix is not ready (wineboot or the wait failed, or no registry)" >>"$log"
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    mkdir -p "$WINEPREFIX"
    find "$WINEPREFIX" -mindepth 1 -delete
  done
  echo "The Wine prefix $WINEPREFIX could not be made in two tries; wineboot's output:" >&2
  tail -n 30 "$log" >&2
  return 1
}
