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
  # Six objects; the server's says installed and not running (keys in alphabetical order).
  local json
  json="$(tr -d '\r\n ' <"$shots/command.out")"
  [ "$(grep -o '"serviceName"' <<<"$json" | wc -l)" = 6 ] &&
    grep -q '"installed":true,"name":"Server","running":false,"serviceName":"Ringlark5Server"' \
      <<<"$json" || fail "status --json: $(cat "$shots/command.out")"
  run_command 0 start server --timeout 30
  [ "$(service_state)" = RUNNING ] || fail "start server exited 0, but $service is $(service_state)"
  run_command 0 stop server
  [ "$(service_state)" = STOPPED ] || fail "stop server exited 0, but $service is $(service_state)"
  run_command 2 start nosuchservice
  passed "Command line" "status --json, start and stop (exit 0), an unknown service (exit 2)"
}
