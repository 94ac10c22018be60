#!/usr/bin/env bash
# A database server of the tests (a CTest fixture): one throwaway server per folder (each test
# program has its own), shared by test runs that overlap there.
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

# Two loopback addresses of this folder's own (127.16.0.2 to 127.31.255.253), apart from the
# demonstration server's 127.0.0.1-3 and the Wine window test's 127.0.2.x: one folder per test
# program and build folder, so that servers running side by side never share an address.
slot=$(( $(cksum <<<"$base" | cut -d' ' -f1) % (16 * 256 * 126) ))
addresses="$(printf '127.%d.%d.%d' $((16 + slot / (256 * 126))) $((slot / 126 % 256)) $((2 + 2 * (slot % 126))))"
addresses="$addresses,${addresses%.*}.$((3 + 2 * (slot % 126)))"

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
