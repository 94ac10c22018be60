# The dashboard against real Win32 services: the server page's Start and Stop are enabled only
# from the state the dashboard read, so each click also shows that it saw the service's real state.

service_state() { # the service's state as Wine's service manager reports it (sc query)
  "$wine64" sc query "${1:-$service}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *STATE *: *[0-9]* *\([A-Z_]*\).*/\1/p'
}
wait_for_state() {
  for _ in $(seq 60); do
    [ "$(service_state)" = "$1" ] && return 0
    sleep 0.5
  done
  return 1
}

flow_dashboard() {
  screenshot home "$window"
  [ "$(service_state)" = STOPPED ] || fail "$service is not stopped after its /install"
  show_page "Ringlark Server"
  click 206 114  # Start
  wait_for_state RUNNING || fail "Start in the window did not start $service ($(service_state))"
  sleep 3
  screenshot started "$window"
  click 206 150  # Stop
  wait_for_state STOPPED || fail "Stop in the window did not stop $service ($(service_state))"
  sleep 3
  screenshot stopped "$window"
  passed "Dashboard" "Start and Stop on the server's page started and stopped $service"
}

# The server page by keyboard alone: the mnemonics of Start and Stop (Alt+S, Alt+T).
flow_keyboard() {
  show_page "Ringlark Server"
  xdotool key --window "$window" alt+s
  wait_for_state RUNNING || fail "Alt+S in the window did not start $service ($(service_state))"
  sleep 3
  screenshot keyboard-started "$window"
  xdotool key --window "$window" alt+t
  wait_for_state STOPPED || fail "Alt+T in the window did not stop $service ($(service_state))"
  sleep 3
  passed "Keyboard" "Alt+S and Alt+T on the server's page started and stopped $service"
}

# The Unix process of the service's program in this prefix (another prefix may run its own).
service_process() {
  local pid
  for pid in $(pgrep -f 'Ringlark5Server\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
      echo "$pid" && return 0
  done
  return 1
}

# A hung service: its process stopped (SIGSTOP) cannot answer the stop control; the window's Stop
# ends its processes once the service manager refuses or gives up (1061 or 1053 after its wait).
# Wine's manager still lists the ended process as running (sc query), so the program's own look
# (status) judges; started anew at 200% next, the prefix's services begin afresh.
flow_hung_stop() {
  show_page "Ringlark Server"
  click 206 114  # Start
  wait_for_state RUNNING || fail "Start did not start $service ($(service_state))"
  sleep 3
  local pid
  pid="$(service_process)" || fail "no process of $service in this prefix"
  kill -STOP "$pid"
  local began=$SECONDS
  click 206 150  # Stop: held up by the manager's wait for the service
  sleep 5
  screenshot hung-stopping "$window"
  for _ in $(seq 90); do
    [ -d "/proc/$pid" ] || break
    sleep 1
  done
  [ -d "/proc/$pid" ] && kill -CONT "$pid" && fail "Stop did not end the hung $service"
  local took=$((SECONDS - began))
  sleep 3
  run_command 0 status
  grep -q "^Server  *stopped" <(tr -d '\r' <"$shots/command.out") ||
    fail "the hung $service ended, but status says: $(cat "$shots/command.out")"
  screenshot hung-stopped "$window"
  passed "Hung service" "Stop ended $service, whose process was stopped by SIGSTOP, within ${took} s"
}

# The server page's Recovery dialog against Wine's service manager: the start type chosen by
# keyboard (the first letter in the focused list, Return for OK) is what the manager then keeps.
flow_recovery() {
  show_page "Ringlark Server"
  choose_start_type d disabled
  choose_start_type m manual
  passed "Recovery" "the start type set in the dialog (Disabled, then Manual) was kept by the service manager"
}
choose_start_type() { # key, the command line's word for it
  click 206 438  # Recovery
  local dialog
  dialog="$(wait_window "Ringlark 5 Server Recovery")" || fail "the Recovery dialog did not open"
  sleep 1
  screenshot "recovery-$2" "$dialog"
  xdotool key --window "$dialog" "$1" Return
  wait_gone "$dialog" || fail "OK did not close the Recovery dialog"
  run_command 0 config server
  grep -q "Start type:  $2" "$shots/command.out" ||
    fail "the Recovery dialog's start type: $(cat "$shots/command.out")"
}

# Windows' display scale for the programs started after it (96 dpi is 100%).
set_dpi() {
  "$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 || fail "setting $1 dpi"
  "$wineserver" -w
}

# A page of the side menu, chosen by typing its first letters into the menu.
show_page() {
  click 60 249  # into the menu
  xdotool type --delay 80 "$1"
  sleep 2
}

# A second start of the window hands over to the first one and ends: one window stays. It is
# tried several times, each after the pause given (seconds), since a fault of timing showed in
# about one start of ten.
flow_second_start() { # pause...
  local pause code windows
  for pause in "$@"; do
    sleep "$pause"
    code=0
    timeout 30 "$wine64" "$exe" >>"$shots/window-test.log" 2>&1 || code=$?
    if [ "$code" != 0 ]; then
      ps -eo pid,stat,etimes,wchan:20,args | grep -i '[w]ine\|[C]ontrolCenter' >&2 || true
      fail "a second start of the window, ${pause} s after the last, ended with $code (124: still" \
        "running after 30 s)"
    fi
    windows="$(xdotool search --name "^Ringlark 5 Service Control Center$" | wc -l)"
    [ "$windows" = 1 ] || fail "$windows main windows after a second start"
    xdotool getwindowname "$window" >/dev/null 2>&1 || fail "the first window went away"
  done
  passed "Second start" "each of $# starts ended with 0 and the first window stayed the only one"
}

# At 200% (192 dpi) the main window's standard layout is taller and wider than this 1280x1024
# display: it must lie wholly on the screen, its steps closed up and its menu cut to icons. The
# program is started anew at that scale; the server's page is pictured with its status line.
flow_high_scale() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  set_dpi 192
  "$wine64" "$exe" >>"$shots/window-test.log" 2>&1 &
  disown $!
  window="$(wait_window "Ringlark 5 Service Control Center" 240)" ||
    fail "the main window did not appear at 192 dpi"
  sleep 5
  local where
  where="$(dpi=192 on_screen "the main window" "$window")"
  screenshot high-scale "$window"
  dpi=192 click 26 230  # the server's icon, the side menu's sixth
  sleep 2
  screenshot high-scale-server "$window"
  passed "200% scale" "the main window $where lies on the ${screen_width}x${screen_height} screen"
}
