#!/usr/bin/env bash
# The database server of the tests (a CTest fixture): one throwaway server per build folder,
# shared by test runs that overlap there.
#   test-fixture.sh setup BASE TOOL   join; start the server unless it runs (TOOL: connectionfile)
#   test-fixture.sh cleanup BASE      leave; the last run to leave stops and deletes the server
# A run is the process that started this script (the test driver). Runs that ended without
# cleaning up are forgotten. BASE holds the lock, the runs, the key and the server (BASE/server).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../scripts/common.sh"

[ $# -ge 2 ] || { echo "usage: test-fixture.sh setup BASE TOOL | cleanup BASE" >&2; exit 2; }
action="$1"
base="$(realpath -m "$2")"
mkdir -p "$base"
exec 9>"$base/lock"
flock 9

touch "$base/runs"
others="$(while read -r run; do
  [ "$run" != "$PPID" ] && kill -0 "$run" 2>/dev/null && echo "$run"
done <"$base/runs" || true)"

# Two loopback addresses of this build folder's own, apart from the demonstration server's
# 127.0.0.2 and 127.0.0.3.
slot=$(( $(cksum <<<"$base" | cut -d' ' -f1) % 100 ))
addresses="127.0.0.$((10 + 2 * slot)),127.0.0.$((11 + 2 * slot))"

case "$action" in
  setup)
    [ $# -eq 3 ] || { echo "usage: test-fixture.sh setup BASE TOOL" >&2; exit 2; }
    printf '%s\n' $others "$PPID" >"$base/runs"
    ensure_cipher_key "$base"
    "$here/server.sh" start "$base/server" "$addresses" "$3" 9>&-  # the server must not hold the lock
    ;;
  cleanup)
    printf '%s\n' $others >"$base/runs"
    if [ -z "$others" ]; then "$here/server.sh" destroy "$base/server" 9>&-; fi
    ;;
  *) echo "test-fixture.sh: unknown action $action" >&2; exit 2 ;;
esac
