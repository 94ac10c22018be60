#!/usr/bin/env bash
# The headers of a Qt for Windows without the Qt for Windows archives, for the Windows syntax
# pass: Debian's qt6-base source (the same 6.4.2 the archives are built from), configured for
# mingw-w64 with the archives' options. Configuring makes Qt's include folders and its
# configuration headers; nothing of Qt is built. nettle's headers are the system's (nettle-dev).
# apt works in a private state folder from a copy of the system's package list, as deb-src.
#   scripts/windows-qt-headers.sh DIR     (writes DIR/paths.sh when done)
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(realpath -m "$1")"
[ -f "$dir/paths.sh" ] && exit 0
mkdir -p "$dir/apt/sources" "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial"
cd "$dir"

if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >apt/sources/debian-src.sources
else
  sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >apt/sources/debian-src.list
fi
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/apt/sources"
  -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache")
apt-get "${apt_options[@]}" update -qq
apt-get "${apt_options[@]}" source --download-only -qq qt6-base=6.4.2+dfsg-10

rm -rf qtbase-everywhere-src-6.4.2 configured
tar -xf qt6-base_6.4.2+dfsg.orig.tar.xz
cmake -G Ninja -S qtbase-everywhere-src-6.4.2 -B configured \
  -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_sql=ON -DFEATURE_sql_sqlite=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF \
  -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
  -DFEATURE_openssl=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF >configure.log
mkdir -p nettle-include
ln -sfn /usr/include/nettle nettle-include/nettle
cat >paths.sh <<PATHS
qt_include="$dir/configured/include"
mkspec="$dir/qtbase-everywhere-src-6.4.2/mkspecs/win32-g++"
nettle_include="$dir/nettle-include"
PATHS
