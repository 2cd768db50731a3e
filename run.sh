#!/usr/bin/env bash
# Installs what is missing, builds the release configuration (the game and the
# sample data the kit writes) and runs the game headless for a fixed number of
# frames on the sample level. The game writes a screenshot of its last frame;
# the screenshot's path is the last line printed.
# Data comes from $TYG_DATA_DIR (default: the build's data folder, build/release/data),
# state goes to $TYG_STATE_DIR (default $XDG_STATE_HOME/tyg or ~/.local/state/tyg).
# Extra arguments go to the game: --frames N, --no-screenshot, --real-time, --map NAME.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTYG_TESTS=OFF -DTYG_BENCH=OFF
cmake --build build/release -j "$jobs" --target tyg_app
data=${TYG_DATA_DIR:-$PWD/build/release/data}
exec ./build/release/src/platform/tyg_app --resources "$data" --map world/maps/sample/sample.isc --frames 300 "$@"
