#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the
# project's main job: for now the benchmark suite, printed as a table.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTYG_TESTS=OFF
cmake --build build/release -j "$jobs"
exec ./build/release/bench/tyg_bench --benchmark_format=console "$@"
