#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds the optimised program and starts the window on the bundled demo
# world with the demo hero list open. Without a display it renders the window in that state to a
# PNG file instead and prints where the file is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what the window needs: the program, its screenshot command, the demo world and the texts.
cmake --build --preset release --target tarvisk tarvisk-screenshot tarvisk_demo_world tarvisk_lang_files
bin=build/release/bin

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/tarvisk" "$bin/Demo/Demo.h5z"
fi
echo "No display to open the window on: rendering it to a picture instead."
"$bin/tarvisk-screenshot" --out build/release/screenshots/tarvisk.png
