#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs the test suite, in stages:
#
#   scripts/test.sh                    # every stage, in this order (what CI runs)
#   scripts/test.sh linux              # one stage
#   scripts/test.sh format linux fuzz  # several, in the order given
#
#   format      the sources' layout against .clang-format, and no path turned into text outside
#               the platform seam
#   linux       the debug build with the window: its tests on the offscreen platform, then the
#               window on a real X display under Xvfb
#   sanitizers  the suite without the window under the address and undefined-behaviour sanitizers
#               (so nothing outside gui/ can come to need Qt), the threaded search and the import's
#               decoders under the thread sanitizer
#   fuzz        the fuzzers of the scan reader, the hero list, the data folder and the settings,
#               replayed over their committed corpora
#   i386        the plugin's machine code on 32-bit x86 under qemu-i386
#   windows     the game's pieces cross-built for the game (i686), the window, the tool and the
#               game link for 64-bit Windows, and all of them under 64-bit Wine: the game link end
#               to end with the Linux and the Windows window, the Windows window's Qt tests, the
#               Windows tool's import and hero lists in folders with Cyrillic and CJK names
#   packages    the Debian package, the Windows zip and installer, each unpacked or installed and
#               run (uses the linux and windows stages' builds, and makes them when they are missing)
#
# Only the windows and packages stages need Qt for MinGW, which is built from Debian's source once
# per machine (about half an hour on two cores; later runs find it built). Each stage prints its
# time at its end, and the run ends with a table of them.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(format linux sanitizers fuzz i386 windows packages)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [[ " ${all_stages[*]} " != *" $stage "* ]]; then
    echo "test.sh: no stage \"$stage\"; the stages: ${all_stages[*]}" >&2
    exit 2
  fi
done

jobs=$(nproc)
# Every build here treats compiler warnings as errors.
werror=-DTARVISK_WERROR=ON
bin=build/dev/bin

stage_format() {
  scripts/check-format.sh
}

stage_linux() {
  cmake --preset dev "$werror"
  cmake --build --preset dev -j "$jobs"
  ctest --preset dev -j "$jobs"

  # The window on a real display: the smoke test drives it; then the executable itself starts with
  # the demo hero list and a termination signal ends it cleanly (exit status 0).
  xvfb-run -a "$bin/gui_smoke_test"
  local program
  program=$(mktemp -d)
  cp -r "$bin/tarvisk" "$bin/Common" "$bin/Local" "$bin/Demo" "$program"
  xvfb-run -a timeout --preserve-status -s TERM 4 "$program/tarvisk" "$program/Demo/Demo.h5z"
  test ! -e "$program/Logs/Alert.log"
  rm -rf "$program"
}

stage_sanitizers() {
  cmake --preset asan "$werror"
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"

  # Only what runs threads of its own: a search on a worker thread while another thread reads
  # everything, the search's threaded passes, and the import decoding pictures on several threads.
  cmake --preset tsan "$werror"
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan
}

stage_fuzz() {
  cmake --preset fuzz "$werror"
  cmake --build --preset fuzz -j "$jobs" --target tarvisk_scan_fuzz tarvisk_herolist_fuzz tarvisk_datafolder_fuzz \
    tarvisk_settings_fuzz
  build/fuzz/bin/tarvisk_scan_fuzz -runs=0 protocol/fuzz/corpus
  build/fuzz/bin/tarvisk_herolist_fuzz -runs=0 tests/fuzz/corpus/herolist
  build/fuzz/bin/tarvisk_datafolder_fuzz -runs=0 tests/fuzz/corpus/datafolder
  build/fuzz/bin/tarvisk_settings_fuzz -runs=0 tests/fuzz/corpus/settings
}

stage_i386() {
  cmake --preset i386 "$werror"
  cmake --build --preset i386 -j "$jobs"
  ctest --preset i386 -j "$jobs"
}

# The debug build's demo world and data files, which the Windows builds package and test against.
build_demo_world() {
  cmake --preset dev "$werror"
  cmake --build --preset dev -j "$jobs" --target tarvisk_demo_world tarvisk_lang_files
}

# The game's pieces for the game (i686), and the window, the tool and the game link's pieces for
# 64-bit Windows, with the window's Qt tests on the debug build's demo world.
build_windows() {
  scripts/build-windows-libs.sh
  build_demo_world
  cmake --preset mingw-i686 "$werror"
  cmake --build --preset mingw-i686 -j "$jobs"
  cmake --preset mingw-x86_64 "$werror" -DTARVISK_WINDOW_TESTS=ON -DTARVISK_PACKAGED_WORLD_DIR="$PWD/$bin" \
    -DTARVISK_GAME_PIECES_DIR="$PWD/build/mingw-i686/bin"
  cmake --build --preset mingw-x86_64 -j "$jobs"
}

stage_windows() {
  build_windows
  # The game link's end-to-end tests play the window's side with the debug build's programs, and
  # the Linux tool is what the Windows tool's import is compared with.
  cmake --build --preset dev -j "$jobs" --target link_e2e_tests gui_link_e2e_test tarvisk-cli

  # Under Wine (64-bit: 32-bit Wine cannot run on this kernel; the i686 builds are only built): a
  # check of the plugin's Windows seams, then the x86_64 link, loader, test game and plugin end to
  # end, with the window's side played by the debug build's client, then by the Linux window, then
  # by the Windows window; the Windows window's Qt tests (offscreen), and its smoke test on
  # Windows' own platform, in a real Wine window on the X display; the Windows tool's import and
  # hero lists on folders named in Cyrillic and CJK, against the Linux tool.
  scripts/wine-run.sh bash -c \
    '"$TARVISK_WINE" build/mingw-x86_64/bin/tarvisk_plugin_check.exe && build/dev/bin/link_e2e_tests &&
     QT_QPA_PLATFORM=offscreen build/dev/bin/gui_link_e2e_test &&
     "$TARVISK_WINE" build/mingw-x86_64/bin/gui_link_e2e_test.exe -platform offscreen &&
     ctest --preset mingw-x86_64 && "$TARVISK_WINE" build/mingw-x86_64/bin/gui_smoke_test.exe &&
     scripts/check-windows-import.sh build/dev build/mingw-x86_64/bin build/windows-import'
}

# The packages, made from the build folders above (the debug build's programs stripped, the
# mingw-w64 builds' Windows pieces): no build of their own beyond what is missing.
stage_packages() {
  if [ ! -x build/mingw-x86_64/bin/tarvisk.exe ] || [ ! -f build/mingw-i686/bin/Plugin.dll ]; then
    build_windows
  fi
  scripts/check-packages.sh dev
}

# The table of the stages' times, also when a stage fails (that stage marked, the rest not run).
declare -A seconds
current=
print_summary() {
  local status=$?
  echo
  if [ "$status" -eq 0 ]; then echo "test.sh: every stage passed"; else echo "test.sh: stage $current failed"; fi
  printf '  %-12s %7s\n' stage time
  for stage in "${stages[@]}"; do
    if [ -n "${seconds[$stage]:-}" ]; then
      printf '  %-12s %4d:%02d\n' "$stage" $((seconds[$stage] / 60)) $((seconds[$stage] % 60))
    elif [ "$stage" = "$current" ]; then
      printf '  %-12s %7s\n' "$stage" failed
    else
      printf '  %-12s %7s\n' "$stage" "not run"
    fi
  done
  printf '  %-12s %4d:%02d\n' total $((SECONDS / 60)) $((SECONDS % 60))
}
trap print_summary EXIT

current=set-up
scripts/install-deps.sh
for stage in "${stages[@]}"; do
  current=$stage
  echo "==== test.sh: stage $stage"
  start=$SECONDS
  "stage_$stage"
  seconds[$stage]=$((SECONDS - start))
  echo "==== test.sh: stage $stage passed in $((seconds[$stage] / 60)) min $((seconds[$stage] % 60)) s"
done
current=
