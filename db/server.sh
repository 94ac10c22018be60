#!/usr/bin/env bash
# The stand-in product database server: a throwaway PostgreSQL cluster in a folder of its own,
# listening only on the given loopback addresses, port 12600, with the database "Ringlark 5" and
# one login role. Never touches a system-wide service.
#
#   server.sh start DIR ADDRESSES TOOL  make the cluster on first use, then start it if it is not
#                                        running. ADDRESSES: comma-separated 127.x.x.x addresses.
#                                        TOOL: the built connectionfile program. Needs the
#                                        installation's key (RINGLARK_CIPHER_KEY_FILE).
#   server.sh stop DIR                   stop it if it runs
#   server.sh destroy DIR                stop it and delete the folder
#
# A new cluster gets fresh random connection secrets. They are kept nowhere in the clear: the
# server holds the login role's SCRAM verifier and the signature's SHA-256, and DIR/connection.conf
# holds the four values enciphered under the installation's key, for the control center.
# PostgreSQL refuses to run as root: as root, the server runs as the user "postgres".
set -euo pipefail

readonly PORT=12600
readonly DATABASE="Ringlark 5"
readonly CERTIFICATES_FORM="certificates-2"  # two authorities, key usages
here="$(cd "$(dirname "$0")" && pwd)"

die() { echo "db/server.sh: $*" >&2; exit 1; }

pg_bin() {
  local dir
  for dir in /usr/lib/postgresql/15/bin "$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)"; do
    [ -x "$dir/initdb" ] && { echo "$dir"; return; }
  done
  command -v initdb >/dev/null && { dirname "$(command -v initdb)"; return; }
  die "PostgreSQL's server programs are not installed (package postgresql)."
}
PG="$(pg_bin)"

server_user() { if [ "$(id -u)" = 0 ]; then echo postgres; else id -un; fi; }

as_server() {
  if [ "$(id -u)" = 0 ]; then
    id postgres >/dev/null 2>&1 || die "the user 'postgres' is missing (package postgresql)."
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

random_text() { # characters, length
  local text
  text="$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc "$1")"
  echo "${text:0:$2}"
}

superuser_sql() { # database, then psql arguments
  local db="$1"; shift
  "$PG/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/socket" -p "$PORT" -U postgres -d "$db" "$@"
}

running() { [ -f "$dir/data/postmaster.pid" ] && as_server "$PG/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; }

key_digest() {
  [ -n "${RINGLARK_CIPHER_KEY_FILE:-}" ] || die "RINGLARK_CIPHER_KEY_FILE is not set."
  sha256sum <"$RINGLARK_CIPHER_KEY_FILE" | cut -d' ' -f1
}

check_addresses() {
  local address
  IFS=, read -ra list <<<"$1"
  [ ${#list[@]} -gt 0 ] || die "no listening address given."
  for address in "${list[@]}"; do
    [[ "$address" =~ ^127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$ ]] ||
      die "$address is not a loopback address (127.0.0.0/8); the server listens on loopback only."
  done
}

# Two certificate authorities of this cluster only, so that neither certificate can stand in for
# the other: the server authority (root.crt, what the control center trusts) signs the server's
# certificate, the client authority (client-root.crt, what the server trusts) the client's. Each
# certificate also says what it is for (extended key usage), which both sides check. Both
# authorities' keys are thrown away once their certificate is signed. The client's key is
# enciphered with the encryption password.
#
# The control center connects with sslmode=verify-full: the server's certificate must name the
# address it connects to as an IP address in subjectAltName. For a real server, issue one from
# the authority whose root.crt the installation holds (ControlCenter setup connection
# --root-certificate), for each address the server is reached at, for example:
#   openssl x509 -req -in server.csr -CA root.crt -CAkey ca.key -days 825 -extfile <(printf \
#     'subjectAltName=IP:192.0.2.10\nextendedKeyUsage=serverAuth\nkeyUsage=digitalSignature\n') \
#     -out server.crt
make_certificates() { # addresses, login user, encryption password
  local work san
  work="$(mktemp -d)"
  san="subjectAltName=$(sed 's/\([^,]*\)/IP:\1/g' <<<"$1")"
  (
    cd "$work"
    authority() { # name, subject
      openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
        -keyout "$1.key" -out "$1.crt" -subj "/CN=$2" 2>/dev/null
    }
    sign() { # request, authority, extensions, certificate
      openssl x509 -req -in "$1" -CA "$2.crt" -CAkey "$2.key" -CAcreateserial -days 3650 \
        -extfile <(printf '%s\n' "$3" "keyUsage=critical,digitalSignature") -out "$4" 2>/dev/null
    }
    authority root "Ringlark 5 stand-in server authority"
    authority client-root "Ringlark 5 stand-in client authority"
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
      -keyout server.key -out server.csr -subj "/CN=Ringlark 5 Server" 2>/dev/null
    sign server.csr root "$san"$'\n'"extendedKeyUsage=serverAuth" server.crt
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -aes-256-cbc \
      -pass fd:3 -out client.key 3<<<"$3"
    openssl req -new -key client.key -passin fd:3 -out client.csr -subj "/CN=$2" 3<<<"$3"
    sign client.csr client-root "extendedKeyUsage=clientAuth" client.crt
  )
  install -m 600 "$work/server.key" "$dir/data/server.key"
  install -m 644 "$work/server.crt" "$work/client-root.crt" "$dir/data/"
  chown "$(server_user)" "$dir/data/server.key" "$dir/data/server.crt" "$dir/data/client-root.crt"
  install -d -m 700 "$dir/client"
  install -m 644 "$work/root.crt" "$work/client.crt" "$dir/client/"
  install -m 600 "$work/client.key" "$dir/client/"
  rm -rf "$work"
}

configure() { # addresses
  cat >>"$dir/data/postgresql.conf" <<EOF

# Ringlark 5 stand-in server
listen_addresses = '$1'
port = $PORT
unix_socket_directories = '$dir/socket'
max_connections = 150
shared_buffers = 32MB
synchronous_commit = off
password_encryption = 'scram-sha-256'
ssl = on
ssl_cert_file = 'server.crt'
ssl_key_file = 'server.key'
ssl_ca_file = 'client-root.crt'
EOF
  # The superuser only through the socket in a folder only the server's user may enter; clients
  # only over TLS with a certificate of this cluster's client authority and the role's password
  # (SCRAM, which a client bound to the link answers as SCRAM-SHA-256-PLUS).
  cat >"$dir/data/pg_hba.conf" <<EOF
local    all           postgres                        trust
hostssl  "$DATABASE"  +ringlark_client  127.0.0.0/8  scram-sha-256  clientcert=verify-ca
EOF
}

provision() { # login user, login password, signature
  superuser_sql postgres <<'EOF'
CREATE ROLE ringlark_owner NOLOGIN;
CREATE ROLE ringlark_client NOLOGIN;
CREATE DATABASE "Ringlark 5" OWNER ringlark_owner ENCODING 'UTF8' TEMPLATE template0;
EOF
  superuser_sql "$DATABASE" -f "$here/schema.sql"
  superuser_sql "$DATABASE" -f "$here/seed.sql" >/dev/null
  local digest
  digest="$(printf '%s' "$3" | sha256sum | cut -d' ' -f1)"
  # Fed on standard input, so the password never shows in a process list.
  superuser_sql "$DATABASE" <<EOF
\\set login_user '$1'
\\set login_password '$2'
CREATE ROLE :"login_user" LOGIN PASSWORD :'login_password' IN ROLE ringlark_client;
INSERT INTO configuration.installation (signaturehash) VALUES ('$digest');
EOF
}

write_connection_file() { # tool, signature, encryption password, login user, login password
  local tool="$1"; shift
  (umask 077 && printf '%s\n' "$@" | "$tool" write "$dir/connection.conf" \
    --root-certificate "$dir/client/root.crt" --client-certificate "$dir/client/client.crt" \
    --client-key "$dir/client/client.key")
}

start_server() {
  as_server "$PG/pg_ctl" -D "$dir/data" -l "$dir/data/server.log" -w -t 60 start >/dev/null ||
    { tail -n 20 "$dir/data/server.log" >&2; die "the database server did not start."; }
}

create() { # addresses, tool
  local addresses="$1" tool="$2"
  [ -x "$tool" ] || die "the connection file tool $tool is not built."
  local signature encryption login_user login_password
  signature="$(random_text A-Za-z0-9 48)"
  encryption="$(random_text A-Za-z0-9 48)"
  login_user="ringlark_$(random_text a-z0-9 8)"
  login_password="$(random_text A-Za-z0-9 48)"

  rm -rf "$dir"
  install -d -m 755 "$dir"
  install -d -m 700 -o "$(server_user)" "$dir/data" "$dir/socket"
  as_server "$PG/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale >/dev/null
  make_certificates "$addresses" "$login_user" "$encryption"
  configure "$addresses"
  start_server
  provision "$login_user" "$login_password" "$signature"
  write_connection_file "$tool" "$signature" "$encryption" "$login_user" "$login_password"
  echo "$addresses" >"$dir/addresses"
}

start() { # addresses, tool
  check_addresses "$1"
  local made_for
  # A cluster made with certificates of an older form is made anew too.
  made_for="$(key_digest) $1 $CERTIFICATES_FORM"
  if [ -f "$dir/ready" ] && [ "$(cat "$dir/ready")" = "$made_for" ]; then
    running || start_server
    return 0
  fi
  if [ -f "$dir/ready" ]; then
    echo "The installation's cipher key, the addresses or the certificates' form changed; making the server in $dir anew."
  fi
  stop
  create "$1" "$2"
  echo "$made_for" >"$dir/ready"
}

stop() { # shutdown mode
  if running; then as_server "$PG/pg_ctl" -D "$dir/data" -m "${1:-fast}" -w stop >/dev/null; fi
}

[ $# -ge 2 ] || die "usage: server.sh start DIR ADDRESSES TOOL | stop DIR | destroy DIR"
action="$1"
dir="$(realpath -m "$2")"
case "$action" in
  start) [ $# -eq 4 ] || die "usage: server.sh start DIR ADDRESSES TOOL"; start "$3" "$4" ;;
  stop) stop ;;
  destroy) stop immediate; rm -rf "$dir" ;;  # nothing of it is kept, so nothing to write out
  *) die "unknown action $action" ;;
esac
