# The Qt and nettle for Windows (static, mingw-w64) that the Windows builds use. Sourced by the
# Windows scripts from the project root.
#   RINGLARK_WINDOWS_KIT  folder holding qt-6.4.2-mingw64-static.tar.xz and
#                         nettle-mingw64-static.tar.xz (default: ../shared/windows beside the
#                         project)

windows_kit_folder() {
  if [ -n "${RINGLARK_WINDOWS_KIT:-}" ]; then echo "$RINGLARK_WINDOWS_KIT"; else
    echo "$(cd .. && pwd)/shared/windows"
  fi
}

windows_kit_present() {
  local kit
  kit="$(windows_kit_folder)"
  [ -f "$kit/qt-6.4.2-mingw64-static.tar.xz" ] && [ -f "$kit/nettle-mingw64-static.tar.xz" ]
}

# Unpacks both archives into BUILD/windows-kit once (again when an archive is newer) and sets
# QT_WINDOWS and NETTLE_WINDOWS to the unpacked trees.
unpack_windows_kit() {
  local kit target stamp
  kit="$(windows_kit_folder)"
  target="$1/windows-kit"
  stamp="$target/unpacked"
  if [ ! -f "$stamp" ] || [ "$kit/qt-6.4.2-mingw64-static.tar.xz" -nt "$stamp" ] ||
    [ "$kit/nettle-mingw64-static.tar.xz" -nt "$stamp" ]; then
    echo "Unpacking the Qt and nettle for Windows from $kit"
    rm -rf "$target"
    mkdir -p "$target"
    tar -C "$target" -xJf "$kit/qt-6.4.2-mingw64-static.tar.xz"
    tar -C "$target" -xJf "$kit/nettle-mingw64-static.tar.xz"
    touch "$stamp"
  fi
  QT_WINDOWS="$target/qt-6.4.2-mingw64-static"
  NETTLE_WINDOWS="$target/nettle-mingw64-static"
}
