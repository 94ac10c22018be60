# Shared steps of ./run and ./test.

PACKAGES=(cmake g++ make pkg-config qt6-base-dev libqt6sql6-psql libpq-dev
  nettle-dev libgtest-dev libbenchmark-dev libgl-dev xvfb xauth poppler-utils fonts-liberation
  postgresql openssl chromium curl
  wine64 g++-mingw-w64-x86-64-posix googletest ninja-build xdotool x11-apps x11-utils imagemagick
  clang libclang-rt-14-dev)

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Jobs of a build: JOBS when set, else one per processor.
job_count() { echo "${JOBS:-$(nproc)}"; }
# Test programs run at once by one CTest run: half the jobs (at least two). ./test runs two CTest
# runs beside the Wine window tests, and many tests wait for windows, servers and processes with
# time limits that a machine loaded far beyond its processors would break.
test_job_count() { local jobs; jobs="$(job_count)"; echo $(((jobs + 1) / 2 > 2 ? (jobs + 1) / 2 : 2)); }

# ccache, when installed, in front of the compilers of every build; with the base folder and
# without folder names in the hash, a clone in another folder hits too.
compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

configure_project() { # [cmake options...]
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_launcher[@]}" "$@" >/dev/null
}

build_project() { # [cmake options...]
  configure_project "$@"
  cmake --build build -j "$(job_count)"
}

# One CTest run at a time on this computer when RL_CTEST_LOCK names a lock file (./test sets it):
# tests of two builds side by side share the computer's ports and processes, and one test's
# stand-in server could then hold a port another test takes for one nothing uses.
ctest_in_turn() { # ctest arguments...
  if [ -n "${RL_CTEST_LOCK:-}" ]; then flock "$RL_CTEST_LOCK" ctest "$@"; else ctest "$@"; fi
}

# What ./run starts: the program, the stand-ins and the demonstration's setup tools; no tests.
RUN_TARGETS=(ControlCenter standins simmachine installfiles connectionfile contactsapplications)

# Programs of the product and where they go on the machine's drive.
DEMO_PROGRAMS=(
  "Ringlark5Server/ServerAutoUpdate.exe" "Ringlark5Server/CallerIDService.exe"
  "Ringlark5Server/ContactsSync.exe" "Courierbay6/Courierbay6.exe"
  "Ringlark5Server/NotificationService.exe" "Ringlark5Server/Ringlark5Server.exe"
  "Ringlark5Server/ServiceMonitor.exe" "Ringlark5Server/Skyloft.exe"
  "Ringlark5Server/LogViewer.exe" "Ringlark5Server/ProcessMonitor.exe"
  "Ringlark5Server/TessivanHelp.exe" "Ringlark5Server/Courierbay5_Help.exe")

# Creates the demonstration machine once: stand-ins copied to C:\Ringlark5Server and
# C:\Courierbay6 and registered as services by their own "/install". Every run then adds what
# an installation has and the machine still lacks: programs added since, the settings files
# with their defaults, the message templates and the server's data folders.
prepare_demo_machine() {
  local machine="$1"
  if [ ! -f "$machine/demo.ready" ]; then
    echo "Creating the demonstration machine in $machine"
    ./build/simmachine create "$machine"
    copy_demo_programs "$machine"
    for program in "${DEMO_PROGRAMS[@]:0:8}"; do
      ./build/simmachine exec "$machine" "C:\\${program//\//\\}" /install
    done
    touch "$machine/demo.ready"
  fi
  copy_demo_programs "$machine"
  ./build/installfiles "$machine"
}

# Copies the programs the machine's drive does not hold yet.
copy_demo_programs() {
  local drive
  drive="$(./build/simmachine path "$1" 'C:\')"
  for program in "${DEMO_PROGRAMS[@]}"; do
    [ -f "$drive/$program" ] && continue
    mkdir -p "$drive/$(dirname "$program")"
    cp "build/standins/native/$(basename "$program")" "$drive/$program"
  done
}

# The installation's cipher key: made once, readable by its owner only. It lives beside the
# demonstration database, whose connection secrets are enciphered under it; a test server keeps
# its own in the folder given.
demo_key_file() { echo "$(dirname "$(demo_database_folder)")/cipher.key"; }

ensure_cipher_key() {
  local file
  if [ $# -ge 1 ]; then file="$1/cipher.key"; else file="$(demo_key_file)"; fi
  mkdir -p "$(dirname "$file")"
  if [ ! -f "$file" ]; then
    (umask 077 && od -An -tx1 -N20 /dev/urandom | tr -d ' \n' | tr a-f A-F >"$file")
  fi
  export RINGLARK_CIPHER_KEY_FILE="$file"
}

# The demonstration database server: made on first use (with connection secrets enciphered under
# the installation's key, so after ensure_cipher_key), started when it does not run, and left running
# for later runs, like the product's server. It lives outside the machine folder so that the
# server's own user (PostgreSQL refuses root) can reach it.
demo_database_folder() { echo "${RINGLARK_DEMO_DATABASE:-/var/tmp/ringlark5-control-center-$(id -u)/database}"; }

start_demo_database() {
  local folder
  folder="$(demo_database_folder)"
  mkdir -p "$(dirname "$folder")"
  db/server.sh start "$folder" 127.0.0.1,127.0.0.2,127.0.0.3 build/connectionfile
  export RINGLARK_DATABASE_CONNECTION_FILE="$folder/connection.conf"
}
