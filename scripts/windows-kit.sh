# The Qt and nettle for Windows (static, mingw-w64) that the Windows builds use. Sourced by the
# Windows scripts from the project root.
#   RINGLARK_WINDOWS_KIT  folder holding qt-6.4.2-mingw64-static.tar.xz,
#                         nettle-mingw64-static.tar.xz and postgresql-client-mingw64-static.tar.xz
#                         (default: ../shared/windows beside the project)

windows_kit_folder() {
  if [ -n "${RINGLARK_WINDOWS_KIT:-}" ]; then echo "$RINGLARK_WINDOWS_KIT"; else
    echo "$(cd .. && pwd)/shared/windows"
  fi
}

WINDOWS_KIT_ARCHIVES=(qt-6.4.2-mingw64-static nettle-mingw64-static
  postgresql-client-mingw64-static)

windows_kit_present() {
  local kit archive
  kit="$(windows_kit_folder)"
  for archive in "${WINDOWS_KIT_ARCHIVES[@]}"; do
    [ -f "$kit/$archive.tar.xz" ] || return 1
  done
}

# Says which archives are missing where, for the scripts that go on without them.
windows_kit_missing() {
  local kit archive missing=()
  kit="$(windows_kit_folder)"
  for archive in "${WINDOWS_KIT_ARCHIVES[@]}"; do
    [ -f "$kit/$archive.tar.xz" ] || missing+=("$archive.tar.xz")
  done
  echo "${missing[*]} not found in $kit (the folder shared/windows beside the checkout, or" \
    "where RINGLARK_WINDOWS_KIT points)"
}

# Unpacks the archives into BUILD/windows-kit once (again when one is newer) and sets
# QT_WINDOWS, NETTLE_WINDOWS and POSTGRESQL_WINDOWS to the unpacked trees.
unpack_windows_kit() {
  local kit target stamp archive fresh=1
  kit="$(windows_kit_folder)"
  target="$1/windows-kit"
  stamp="$target/unpacked"
  for archive in "${WINDOWS_KIT_ARCHIVES[@]}"; do
    [ -f "$stamp" ] && [ ! "$kit/$archive.tar.xz" -nt "$stamp" ] || fresh=0
  done
  if [ "$fresh" = 0 ]; then
    echo "Unpacking the Qt, nettle and PostgreSQL client for Windows from $kit"
    rm -rf "$target"
    mkdir -p "$target"
    for archive in "${WINDOWS_KIT_ARCHIVES[@]}"; do
      tar -C "$target" -xJf "$kit/$archive.tar.xz"
    done
    touch "$stamp"
  fi
  QT_WINDOWS="$target/qt-6.4.2-mingw64-static"
  NETTLE_WINDOWS="$target/nettle-mingw64-static"
  POSTGRESQL_WINDOWS="$target/postgresql-client-mingw64-static"
}
