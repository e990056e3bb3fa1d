#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs the whole test suite: the debug build with the window (its tests on
# the offscreen platform, then the window on a real X display under Xvfb), the same suite under
# the address and undefined-behaviour sanitizers without the window (so nothing outside gui/ can
# come to need Qt), the threaded search and the import's decoders under the thread sanitizer, the
# plugin's machine code on 32-bit x86 under qemu-i386, the scan protocol, the Windows scan link
# and the plugin cross-built for the game (i686) and for 64-bit Windows with the window, the scan
# link and the plugin under 64-bit Wine with the Linux and the Windows window, the Windows window's
# Qt tests under Wine, and the packages: the Debian package, the Windows zip and installer, each
# unpacked or installed and run (the Windows tarvisk-cli under Wine, its outputs compared with the
# Linux tool's; the Windows window in a real Wine window). The Windows window needs Qt for MinGW,
# built from Debian's source once per machine (the first run takes about 30 minutes more for it;
# later runs find it built).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build-windows-libs.sh

# The sources keep one layout (.clang-format); a difference fails here, before anything builds.
scripts/check-format.sh

jobs=$(nproc)
# Every build here treats compiler warnings as errors.
werror=-DTARVISK_WERROR=ON

cmake --preset dev "$werror"
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

# The window on a real display: the smoke test drives it; then the executable itself starts with
# the demo hero list and a termination signal ends it cleanly (exit status 0).
bin=build/dev/bin
xvfb-run -a "$bin/gui_smoke_test"
program=$(mktemp -d)
cp -r "$bin/tarvisk" "$bin/Common" "$bin/Local" "$bin/Demo" "$program"
xvfb-run -a timeout --preserve-status -s TERM 4 "$program/tarvisk" "$program/Demo/Demo.h5z"
test ! -e "$program/Logs/Alert.log"
rm -rf "$program"

cmake --preset asan "$werror"
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# Only what runs threads of its own: a search on a worker thread while another thread reads
# everything, the search's threaded passes, and the import decoding pictures on several threads.
cmake --preset tsan "$werror"
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan

# The fuzzers of the scan reader, the hero list, the data folder readers and the settings files,
# built with clang and replayed over their committed corpora.
cmake --preset fuzz "$werror"
cmake --build --preset fuzz -j "$jobs" --target tarvisk_scan_fuzz tarvisk_herolist_fuzz tarvisk_datafolder_fuzz tarvisk_settings_fuzz
build/fuzz/bin/tarvisk_scan_fuzz -runs=0 protocol/fuzz/corpus
build/fuzz/bin/tarvisk_herolist_fuzz -runs=0 tests/fuzz/corpus/herolist
build/fuzz/bin/tarvisk_datafolder_fuzz -runs=0 tests/fuzz/corpus/datafolder
build/fuzz/bin/tarvisk_settings_fuzz -runs=0 tests/fuzz/corpus/settings

# The plugin's stubs, member calls and scanners on the game's architecture, as a static 32-bit
# Linux program under qemu-i386.
cmake --preset i386 "$werror"
cmake --build --preset i386 -j "$jobs"
ctest --preset i386 -j "$jobs"

# The game's pieces for the game (i686), and the window, the tool and the game link's pieces for
# 64-bit Windows, with the window's Qt tests on the debug build's demo world.
cmake --preset mingw-i686 "$werror"
cmake --build --preset mingw-i686 -j "$jobs"
cmake --preset mingw-x86_64 "$werror" -DTARVISK_WINDOW_TESTS=ON -DTARVISK_PACKAGED_WORLD_DIR="$PWD/$bin" \
  -DTARVISK_GAME_PIECES_DIR="$PWD/build/mingw-i686/bin"
cmake --build --preset mingw-x86_64 -j "$jobs"

# Under Wine (64-bit: 32-bit Wine cannot run on this kernel; the i686 builds are only built): a
# check of the plugin's Windows seams, then the x86_64 link, loader, test game and plugin end to
# end, with the window's side played by the debug build's client, then by the Linux window, then
# by the Windows window; the Windows window's Qt tests (offscreen), and its smoke test on Windows'
# own platform, in a real Wine window on the X display.
wine_start=$SECONDS
scripts/wine-run.sh bash -c \
  '"$TARVISK_WINE" build/mingw-x86_64/bin/tarvisk_plugin_check.exe && build/dev/bin/link_e2e_tests &&
   QT_QPA_PLATFORM=offscreen build/dev/bin/gui_link_e2e_test &&
   "$TARVISK_WINE" build/mingw-x86_64/bin/gui_link_e2e_test.exe -platform offscreen &&
   ctest --preset mingw-x86_64 && "$TARVISK_WINE" build/mingw-x86_64/bin/gui_smoke_test.exe'
echo "The Windows pieces and the Windows window checked under Wine in $((SECONDS - wine_start)) s"

# The packages, made from the build folders above (the debug build's programs stripped, the
# mingw-w64 builds' Windows pieces): no build of their own.
packages_start=$SECONDS
scripts/check-packages.sh dev
echo "Packages made and checked in $((SECONDS - packages_start)) s"
