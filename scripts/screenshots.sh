#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every page of the window in the three interface languages at the two sizes the window
# is designed for, with the light and a dark palette, into docs/screenshots/ (named
# <page>-<language>-<size>[-dark].png). Uses the dev build's tarvisk-screenshot: build it first
# (cmake --preset dev && cmake --build --preset dev --target tarvisk-screenshot).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${TARVISK_SCREENSHOT:-build/dev/bin/tarvisk-screenshot}
out=docs/screenshots
mkdir -p "$out"

pages=(heroes armies towns weeks)
languages=(English Russian German)
for page in 0 1 2 3; do
  for lang in 1 2 3; do
    for size in 1024x700 1280x900; do
      for palette in light dark; do
        name="${pages[$page]}-${languages[$((lang - 1))]}-$size"
        args=(--page "$page" --lang "$lang" --size "$size" --hero 0 --town 1)
        if [[ $palette == dark ]]; then
          name+=-dark
          args+=(--dark)
        fi
        "$tool" "${args[@]}" --out "$out/$name.png" >/dev/null
      done
    done
  done
done
echo "$(ls "$out" | wc -l) screenshots in $out"
