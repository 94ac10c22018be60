# Helpers of the Wine window test (scripts/windows-window-test.sh), which sources this file and
# the flows beside it. The program's windows are found by their titles and driven from outside
# with xdotool; the state they leave is read back from Wine's service manager and registry, the
# files on the Windows drive and the database server.

fail() {
  echo "Windows window test at $dpi dpi FAILED: $*" >&2
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  visible window $id: $(xdotool getwindowname "$id" 2>/dev/null)" >&2
    screenshot "failed-$id" "$id" >/dev/null 2>&1 || true
  done
  screenshot failed
  exit 1
}
passed() {
  local scale=""
  [ "$dpi" = 96 ] || scale=" at $dpi dpi ($((dpi * 100 / 96))%)"
  echo "$1 under Wine$scale: passed${2:+, $2}"
}

# A window by its id: captures of the whole screen leave dialogs black on this virtual display.
# Every window pictured must lie wholly on the screen, at any scale.
screenshot() {
  local which=(-root)
  [ -n "${2:-}" ] && which=(-id "$2") && on_screen "$1" "$2" >/dev/null
  xwd -silent "${which[@]}" | convert xwd:- "$shots/window-$1.png" &&
    echo "Screenshot: $shots/window-$1.png"
}
on_screen() { # name window
  local x="" y="" width="" height=""
  eval "$(xdotool getwindowgeometry --shell "$2" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
  [ -n "$x" ] || fail "the window of $1 ($2) went away before it could be pictured"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] &&
    [ $((y + height)) -le "$screen_height" ] ||
    fail "at $dpi dpi the window of $1 is ${width}x${height} at $x,$y, beyond the" \
      "${screen_width}x${screen_height} screen"
  echo "${width}x${height} at $x,$y"
}
# True when the window shows more than one colour: a box left unpainted is all black.
painted() {
  local colours
  colours="$(xwd -silent -id "$1" | convert xwd:- -format '%k' info: 2>/dev/null)"
  [ "${colours:-0}" -gt 1 ]
}
wait_window() { # title [tries of half a second]
  local found
  for _ in $(seq "${2:-40}"); do
    found="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1)"
    [ -n "$found" ] && echo "$found" && return 0
    sleep 0.5
  done
  return 1
}
wait_gone() { # window id
  for _ in $(seq 40); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.5
  done
  return 1
}
# Places are given as at 100% (96 dpi); the program's layout scales with Windows' setting.
scaled() { echo $(($1 * dpi / 96)); }
click_in() { xdotool mousemove --window "$1" "$(scaled "$2")" "$(scaled "$3")" click 1; }
# For a control kept at the right edge of a window that may have shrunk to the screen: x counts
# from that edge.
click_from_right() { # window x y
  local width
  width="$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p')"
  xdotool mousemove --window "$1" $((width - $(scaled "$2"))) "$(scaled "$3")" click 1
}
click() { click_in "$window" "$1" "$2"; }
# Answers the program's message box with a key (Return: its default button); the box's picture is
# kept under the name given. A box over the main window must be painted. Over a dialog, Wine under
# this X server leaves a new window all black while its frame lies wholly within the main window's
# rectangle (a template editor moved to stick out of it shows painted whole), also Wine's own
# message boxes and those of a minimal Qt program, whatever their owner: such boxes are counted,
# not failed, in unpainted_boxes.
unpainted_boxes=0
answer_box() { # name [key] [over: main|dialog]
  local box
  box="$(wait_window "Ringlark 5 Control Center")" || fail "no message box for $1"
  sleep 1
  # The box as it is shown now: Wine may replace the window it mapped first as the box settles.
  box="$(wait_window "Ringlark 5 Control Center")" || fail "the message box for $1 went away"
  screenshot "box-$1" "$box"
  if ! painted "$box"; then
    [ "${3:-dialog}" = main ] && fail "the message box for $1 over the main window was not painted"
    unpainted_boxes=$((unpainted_boxes + 1))
  fi
  xdotool key --window "$box" "${2:-Return}"
  wait_gone "$box" || fail "the message box for $1 did not close"
}

# The product database as its superuser sees it (through the server's own socket).
database_sql() {
  "$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/psql" -X -q -t -A -v ON_ERROR_STOP=1 \
    -h "$database/socket" -p 12600 -U postgres -d "Ringlark 5" "$@"
}
