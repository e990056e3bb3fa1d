#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds the optimised program and predicts the level-ups of a demo hero
# on the bundled demo world. Extra arguments go to the prediction (for example --depth 3).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/bin
exec "$bin/tarvisk-cli" tree --data "$bin/Common" --heroes "$bin/Demo/Demo.h5z" --hero 0 --depth 2 "$@"
