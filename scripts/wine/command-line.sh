# The command line of ControlCenter.exe beside its window: status as JSON, start and stop of the
# real service with their exit codes, and a usage error.

run_command() { # expected exit code, arguments...
  local expected="$1" code=0
  shift
  "$wine64" "$exe" "$@" >"$shots/command.out" 2>"$shots/command.err" </dev/null || code=$?
  [ "$code" = "$expected" ] ||
    fail "ControlCenter.exe $* exited with $code, not $expected: $(tr -d '\r' <"$shots/command.err")"
}

flow_command_line() {
  run_command 0 status --json
  # Six objects; the server's says installed and not running, stopped by the dashboard's flow
  # with code 0 (keys in alphabetical order). Wine's service manager gives no recovery back.
  local json
  json="$(tr -d '\r\n ' <"$shots/command.out")"
  [ "$(grep -o '"serviceName"' <<<"$json" | wc -l)" = 6 ] &&
    grep -q '"installed":true,"lastExit":{"serviceSpecificExitCode":0,"text":"Theoperationcompletedsuccessfully.","win32ExitCode":0},"name":"Server","recovery":null,"running":false,"serviceName":"Ringlark5Server","startType":"manual"' \
      <<<"$json" || fail "status --json: $(cat "$shots/command.out")"
  # Start type and recovery through the real service manager (Wine's gives no actions back).
  run_command 0 config server --start-type disabled --recovery restart:0
  grep -q "Start type:  disabled" "$shots/command.out" ||
    fail "config server: $(cat "$shots/command.out")"
  run_command 1 start server
  grep -q "Code: 1058" "$shots/command.err" || fail "a disabled start: $(cat "$shots/command.err")"
  run_command 0 config server --start-type manual
  run_command 0 start server --timeout 30
  [ "$(service_state)" = RUNNING ] || fail "start server exited 0, but $service is $(service_state)"
  run_command 0 stop server
  [ "$(service_state)" = STOPPED ] || fail "stop server exited 0, but $service is $(service_state)"
  run_command 2 start nosuchservice
  passed "Command line" "status --json, config (a disabled start refused with 1058), start and stop (exit 0), an unknown service (exit 2)"
}

# The console twin as a prompt runs it: cmd waits for ControlCenter.com, its output comes on
# the streams and its exit code is cmd's.
run_console() { # expected exit code, arguments...
  local expected="$1" code=0
  shift
  (cd "$(dirname "$exe")" && "$wine64" cmd /c ControlCenter.com "$@") \
    >"$shots/console.out" 2>"$shots/console.err" </dev/null || code=$?
  [ "$code" = "$expected" ] ||
    fail "cmd /c ControlCenter.com $* exited with $code, not $expected: $(tr -d '\r' <"$shots/console.err")"
}

flow_console_twin() {
  run_console 0 status
  grep -q "^Server  *stopped  *5\.2\.31" <(tr -d '\r' <"$shots/console.out") ||
    fail "cmd /c ControlCenter.com status: $(cat "$shots/console.out")"
  run_console 2 start nosuchservice
  grep -q "Usage: ControlCenter" "$shots/console.err" ||
    fail "cmd /c ControlCenter.com start nosuchservice: $(cat "$shots/console.err")"
  # Courierbay uninstalled for a moment, as its own /uninstall does.
  "$wine64" 'C:\Courierbay6\Courierbay6.exe' /uninstall || fail "uninstalling Courierbay"
  run_console 4 stop courierbay --timeout 5
  grep -q "Courierbay is not installed" "$shots/console.err" ||
    fail "cmd /c ControlCenter.com stop courierbay: $(cat "$shots/console.err")"
  "$wine64" 'C:\Courierbay6\Courierbay6.exe' /install || fail "installing Courierbay again"
  passed "Console twin" "cmd /c ControlCenter.com: status (exit 0, the server stopped), an unknown service (exit 2), a service not installed (exit 4)"
}
