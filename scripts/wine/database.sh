# The product's database server for the Wine window test: a throwaway cluster of db/server.sh on
# its own loopback address, over TLS with a client certificate, whose connection file names the
# certificates by their Windows paths (the program under Wine reads them through Z:).

windows_path() { local path="${1//\//\\}"; echo "Z:$path"; }

# Starts the server in BUILD/wine-database-DPI and exports what the program needs to reach it, as
# Windows paths: the installation's key file and the connection file.
start_wine_database() { # build folder, address, dpi
  local base="$1/wine-database-$3"
  local tool="$base/connectionfile-windows-paths"
  database="$base/server"
  mkdir -p "$base"
  ensure_cipher_key "$base"
  # connectionfile with the certificates' paths given as the program under Wine sees them.
  cat >"$tool" <<TOOL
#!/usr/bin/env bash
source "$PWD/scripts/wine/database.sh"
arguments=("\$1" "\$2")  # write FILE
shift 2
while [ \$# -ge 2 ]; do arguments+=("\$1" "\$(windows_path "\$2")"); shift 2; done
exec "$1/connectionfile" "\${arguments[@]}"
TOOL
  chmod 755 "$tool"
  db/server.sh destroy "$database" >/dev/null 2>&1 || true
  db/server.sh start "$database" "$2" "$tool" || fail "starting the database server"
  NATIVE_CIPHER_KEY_FILE="$RINGLARK_CIPHER_KEY_FILE"
  WINE_CIPHER_KEY_FILE="$(windows_path "$RINGLARK_CIPHER_KEY_FILE")"
  WINE_CONNECTION_FILE="$(windows_path "$database/connection.conf")"
}

stop_wine_database() { [ -n "${database:-}" ] && db/server.sh destroy "$database" >/dev/null 2>&1 || true; }

# A fake server presenting the installation's client certificate and asking for the password in
# clear text: the Windows build's connect refuses it, hands it neither the login password nor the
# signature and says why; the real server still connects.
flow_fake_database_server() {
  local out="$shots/fake-database.out" probe="$shots/fake-database-probe.out" fake address=""
  RINGLARK_CIPHER_KEY_FILE="$NATIVE_CIPHER_KEY_FILE" "$build/fakedatabase" \
    "$database/connection.conf" "$database/client/client.crt" "$database/client/client.key" \
    >"$out" 2>&1 &
  fake=$!
  for _ in $(seq 40); do
    address="$(head -n1 "$out")"
    [ -n "$address" ] && break
    sleep 0.25
  done
  [ -n "$address" ] || fail "the fake database server did not start: $(cat "$out")"
  if "$wine64" "$build/windows/databaseprobe.exe" "$address" >"$probe" 2>&1 </dev/null; then
    fail "the Windows build connected to the fake database server"
  fi
  grep -q "did not prove to be this installation's database server" "$probe" ||
    fail "the refusal does not say why: $(tr -d '\r' <"$probe")"
  wait "$fake" || fail "the fake database server: $(tail -n1 "$out")"
  "$wine64" "$build/windows/databaseprobe.exe" "$database_address" >"$probe.real" 2>&1 </dev/null ||
    fail "the Windows build did not connect to the real server: $(tr -d '\r' <"$probe.real")"
  passed "Fake database server" "refused ($(tr -d '\r' <"$probe" | head -c 160)...); \
$(tail -n1 "$out"); the real server connects"
}
