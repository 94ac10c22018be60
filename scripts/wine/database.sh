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
  WINE_CIPHER_KEY_FILE="$(windows_path "$RINGLARK_CIPHER_KEY_FILE")"
  WINE_CONNECTION_FILE="$(windows_path "$database/connection.conf")"
}

stop_wine_database() { [ -n "${database:-}" ] && db/server.sh destroy "$database" >/dev/null 2>&1 || true; }
