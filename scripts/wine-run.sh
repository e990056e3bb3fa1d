#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command against the Windows pieces of the game link under Wine (64-bit only: this
# kernel runs no 32-bit programs): a throw-away Wine prefix under the build folder, initialised
# once for the run, one persistent wineserver for it, and an X display from Xvfb (its screen holds
# the window at the largest size its tests try, 1280x900, with the frame).
#
#   scripts/wine-run.sh build/dev/bin/link_e2e_tests
#   scripts/wine-run.sh build/release/bin/bench_scan_link
#
# The command finds in its environment WINEPREFIX, TARVISK_WINE (the wine program) and
# TARVISK_WINDOWS_BUILD (the mingw-w64 x86_64 build folder, build/mingw-x86_64 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."

export TARVISK_WINE=${TARVISK_WINE:-/usr/lib/wine/wine64}
export TARVISK_WINDOWS_BUILD=${TARVISK_WINDOWS_BUILD:-$PWD/build/mingw-x86_64}
export WINEPREFIX=$PWD/build/wine/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINESERVER=$(dirname "$TARVISK_WINE")/wineserver
export WINESERVER

rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"

# Inside the display: the server and the prefix first, so that no process of the command's
# children starts them (a server started by a child would hold its output pipe open).
xvfb-run -a -s "-screen 0 1400x1050x24" bash -c '
  "$WINESERVER" -p
  "$TARVISK_WINE" wineboot -i >/dev/null 2>&1
  "$TARVISK_WINE" cmd /c exit >/dev/null 2>&1
  status=0
  "$@" || status=$?
  "$WINESERVER" -k || true
  "$WINESERVER" -w || true
  exit $status
' wine-run "$@"
