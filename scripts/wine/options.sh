# Options, in the frame the small settings dialogs share: Up in its first field (Log Retention)
# and Return (OK, the default button) store the new number in Ringlark5Server.ini; another Up
# and Esc (Cancel) store nothing.

options_dialog() { # picture keys...
  click 642 26  # Options
  local options
  options="$(wait_window "Options")" || fail "Options did not open"
  sleep 1
  screenshot "options-$1" "$options"
  shift
  xdotool key --window "$options" "$@"
  wait_gone "$options" || fail "Options did not close on $*"
}

flow_options() {
  options_dialog ok Up Return
  grep -q $'^LogRetentionDays=31\r$' "$ini" ||
    fail "OK in Options did not store Log Retention 31: $(grep -a Retention "$ini" | tr -d '\r')"
  options_dialog cancel Up Escape  # opened showing the 31 stored
  grep -q $'^LogRetentionDays=31\r$' "$ini" || fail "Cancel in Options changed Log Retention"
  passed "Options" "OK stored Log Retention 31 in Ringlark5Server.ini, Cancel stored nothing"
}
