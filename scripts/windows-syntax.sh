#!/usr/bin/env bash
# Compiles every source file of the program for Windows, syntax only, with mingw-w64 against the
# headers of a Qt for Windows, so that a Linux-only call cannot creep into the program unseen.
# The simulated machine (src/platform/simulated) is the one part built for Linux only.
# Headers: the Qt and nettle for Windows of scripts/windows-kit.sh when the archives are there,
# otherwise Qt's headers configured from Debian's qt6-base source by windows-qt-headers.sh.
#   scripts/windows-syntax.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-kit.sh
build="$(realpath -m "${1:-build}")"
compiler=x86_64-w64-mingw32-g++-posix

if windows_kit_present; then
  unpack_windows_kit "$build"
  qt_include="$QT_WINDOWS/include"
  mkspec="$QT_WINDOWS/mkspecs/win32-g++"
  nettle_include="$NETTLE_WINDOWS/include"
  source_used="the Qt and nettle for Windows archives in $(windows_kit_folder)"
else
  echo "$(windows_kit_missing): configuring Qt's headers from Debian's source"
  scripts/windows-qt-headers.sh "$build/windows-qt-headers"
  source "$build/windows-qt-headers/paths.sh"  # qt_include, mkspec, nettle_include
  source_used="Qt's headers configured from Debian's qt6-base source, nettle's from nettle-dev"
fi

version="$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wno-missing-field-initializers
  -DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00 -DNOMINMAX -DWIN32 -DMINGW_HAS_SECURE_API=1
  "-DRL_VERSION=\"$version\"" -Isrc -I"$qt_include" -I"$mkspec"
  -I"$nettle_include")
for module in Core Gui Widgets Network Sql PrintSupport; do
  upper="$(echo "$module" | tr a-z A-Z)"
  flags+=(-I"$qt_include/Qt$module" "-DQT_${upper}_LIB")
done

mapfile -t sources < <(find src -name '*.cpp' -not -path 'src/platform/simulated/*' | sort)
echo "Windows syntax pass: ${#sources[@]} source files with $compiler against $source_used"
log="$build/windows-syntax.log"
start=$(date +%s)
status=0
printf '%s\0' "${sources[@]}" |
  xargs -0 -P "${JOBS:-$(nproc)}" -I{} sh -c '"$0" "$@" {} 2>&1 || echo "FAILED: {}"' \
    "$compiler" "${flags[@]}" >"$log" || status=$?
grep -q '^FAILED: ' "$log" && status=1
grep -E 'error|warning|FAILED' "$log" | head -100 || true
echo "Windows syntax pass: $([ $status = 0 ] && echo passed || echo FAILED) in $(($(date +%s) - start)) s ($source_used)"
exit $status
