#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the debug build with the window (its tests on
# the offscreen platform, then the window on a real X display under Xvfb), the same suite under
# the address and undefined-behaviour sanitizers without the window (so nothing outside gui/ can
# come to need Qt), the concurrency test under the thread sanitizer, the scan protocol and the
# Windows scan link cross-built for the game (i686) and for 64-bit Windows, and the scan link end
# to end under 64-bit Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake --preset dev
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

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# Only the concurrency test: a search on a worker thread while another thread reads everything.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan

# The scan reader's fuzzer, built with clang and replayed over its committed corpus.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
build/fuzz/bin/tarvisk_scan_fuzz -runs=0 protocol/fuzz/corpus

for preset in mingw-i686 mingw-x86_64; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
done

# The x86_64 link, loader, test game and test plugin under Wine, with the window's side played
# by the debug build's client (32-bit Wine cannot run on this kernel; the i686 build is only built).
scripts/wine-run.sh build/dev/bin/link_e2e_tests
