# Phases of ./test that run side by side: each in the background with a log of its own, printed
# whole when it fails and summed up by its result lines when it passes. Sourced by ./test.
#   start_phase NAME COMMAND...   start; NAME also names the log (PHASE_LOGS/<name>.log)
#   wait_phase NAME               wait for it, report it; its exit status
#   wait_phases                   wait for all started and not yet waited for; non-zero if any failed
#   stop_phases                   end every phase still running (each ends what it started)

PHASE_LOGS="${PHASE_LOGS:-build/test-logs}"
declare -A phase_pids=() phase_starts=()
phase_order=()
set -m  # each phase in a process group of its own, so that it can be ended whole

phase_log() { echo "$PHASE_LOGS/${1// /-}.log"; }

start_phase() { # name command...
  local name="$1"
  shift
  mkdir -p "$PHASE_LOGS"
  # The end time is noted by the phase itself: phases are waited for in turn, not as they end.
  (
    trap 'date +%s >"$(phase_log "$name").end"' EXIT
    "$@"
  ) >"$(phase_log "$name")" 2>&1 </dev/null &
  phase_pids[$name]=$!
  phase_starts[$name]=$(date +%s)
  phase_order+=("$name")
  echo "Started: $name (log: $(phase_log "$name"))"
}

# What a passing phase has to say: its "passed" lines, CTest's summary, what was built or skipped.
phase_summary() {
  grep -E 'passed|Total Test time|^Built .* MB|not built|not tried' "$1" || true
}

wait_phase() { # name
  local name="$1" pid="${phase_pids[$1]:-}" status=0 log
  [ -n "$pid" ] || return 0
  wait "$pid" || status=$?
  unset "phase_pids[$name]"
  log="$(phase_log "$name")"
  local ended
  ended="$(cat "$log.end" 2>/dev/null || date +%s)"
  local took=$((ended - phase_starts[$name]))
  if [ "$status" = 0 ]; then
    phase_summary "$log"
    echo "== $name: passed in $took s"
  else
    echo "== $name: FAILED after $took s (exit $status); its log ($log):"
    cat "$log"
    echo "== end of the log of $name"
  fi
  return "$status"
}

wait_phases() {
  local name status=0
  for name in "${phase_order[@]}"; do
    [ -n "${phase_pids[$name]:-}" ] || continue
    wait_phase "$name" || status=1
  done
  return $status
}

stop_phases() {
  local name pid
  for name in "${!phase_pids[@]}"; do
    pid="${phase_pids[$name]}"
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  for name in "${!phase_pids[@]}"; do
    wait "${phase_pids[$name]}" 2>/dev/null || true
  done
  phase_pids=()
}
