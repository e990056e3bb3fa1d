#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds, once per machine, the libraries the Windows window and tool need and Debian ships
# no Windows build of: Qt 6 (Core, Gui, Widgets, Concurrent, Test, the windows and offscreen
# platform plugins and the Windows styles), libzip and libsquish, each from the source of Debian's
# own package of the version installed here, for x86_64 with mingw-w64's POSIX-threads compilers.
# Each goes into a folder of its own below /usr/local/src/tarvisk, named after its version; a
# finished build leaves a stamp there naming how it was configured, so a second run does nothing
# and a changed configuration builds the library again. Run scripts/install-deps.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-source.sh

root=/usr/local/src/tarvisk
triplet=x86_64-w64-mingw32
toolchain=$PWD/cmake/toolchain-mingw-x86_64.cmake
jobs=$(nproc)

installed_source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# Prints a line at every tenth of a Ninja build instead of one line per step; the whole output
# goes to the log, whose end is shown when the build fails.
show_progress() {
  local name=$1 line shown=0 step total
  while IFS= read -r line; do
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    step=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    if (( 10 * step / total > shown )); then
      shown=$(( 10 * step / total ))
      echo "$name: $step/$total steps"
    fi
  done
}

build_with_progress() {
  local name=$1 build_dir=$2 log=$3
  local start=$SECONDS
  if ! cmake --build "$build_dir" -j "$jobs" 2>&1 | tee -a "$log" | show_progress "$name"; then
    echo "Building $name failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
  echo "$name built in $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
}

# build_library NAME SOURCE-PACKAGE DEV-PACKAGE CONFIGURE-FUNCTION: fetches the source, lets the
# function configure it into a build folder and installs it into the library's own prefix.
build_library() {
  local name=$1 source_package=$2 dev_package=$3 configure=$4
  local version prefix recipe
  version=$(installed_source_version "$dev_package")
  prefix=$root/$name-$version-$triplet
  recipe=$(declare -f "$configure" | sha256sum | cut -c1-16)
  if [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$recipe" ]; then
    echo "$name $version for Windows: already built in $prefix"
    return
  fi
  echo "$name $version for Windows: building into $prefix"
  local work source build log
  work=$(mktemp -d "$root/.build-$name.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  source=$work/source build=$work/build log=$work/build.log
  fetch_debian_source "$source_package" "$version" "$source"
  rm -rf "$prefix"
  "$configure" "$source" "$build" "$prefix" > "$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
  build_with_progress "$name" "$build" "$log"
  cmake --install "$build" >> "$log" 2>&1
  echo "$recipe" > "$prefix/.complete"
  rm -rf "$work"
  trap - EXIT
}


configure_squish() {
  local source=$1 build=$2 prefix=$3
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_SQUISH_WITH_OPENMP=OFF \
    -DBUILD_SQUISH_WITH_SSE2=ON -DBUILD_SQUISH_EXTRA=OFF
}

configure_libzip() {
  local source=$1 build=$2 prefix=$3
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

# Qt with the installed native Qt's tools (moc, rcc, uic) as its host tools, and only what the
# window uses: no OpenGL, D-Bus, SQL, network, XML or printing, no picture formats beyond PNG and
# the built-in ones, none of the widgets and text formats the window never shows. Tablet events
# are off (Debian's source lacks their header folder), and with them Direct2D and DirectWrite
# (the platform plugin then uses the GDI font database). Precompiled headers on: they shorten the
# longest build of a fresh machine's test run.
configure_qt() {
  local source=$1 build=$2 prefix=$3
  local unused_features=(sql network xml printsupport vulkan tabletevent direct2d directwrite
    style-stylesheet graphicsview graphicseffect mdiarea calendarwidget wizard colordialog fontdialog
    fontcombobox lcdnumber dial keysequenceedit undoview undocommand columnview commandlinkbutton
    syntaxhighlighter splashscreen datawidgetmapper systemtrayicon sessionmanager movie pdf
    textmarkdownreader textmarkdownwriter textodfwriter)
  mkdir -p "$build"
  (cd "$build" && "$source/configure" -prefix "$prefix" \
    -xplatform win32-g++ -device-option CROSS_COMPILE=$triplet- -qt-host-path /usr \
    -release -shared -nomake tests -nomake examples \
    -no-opengl -no-dbus -no-icu -no-zstd -no-glib -no-gif -no-ico -no-libjpeg \
    "${unused_features[@]/#/-no-feature-}" \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake)
}

mkdir -p "$root"
build_library squish libsquish libsquish-dev configure_squish
build_library libzip libzip libzip-dev configure_libzip
build_library qt6 qt6-base qt6-base-dev configure_qt
