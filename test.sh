#!/usr/bin/env bash
# Installs what is missing, builds the test configuration with AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/test -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DTYG_SANITIZE=ON -DTYG_BENCH=OFF
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build/test
status=0
ctest --output-on-failure -j "$jobs" --timeout 300 || status=$?

# CTest counts test executables; GoogleTest's own lines count the tests inside them.
awk '
  /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran/ { ran += $2 }
  /^\[  PASSED  \] [0-9]+ test/ { passed += $4 }
  /^\[  SKIPPED \] [0-9]+ test/ { skipped += $4 }
  /^\[  FAILED  \] [0-9]+ test/ { failed += $4 }
  END { printf "GoogleTest: %d tests ran, %d passed, %d skipped, %d failed\n", ran, passed, skipped, failed }
' Testing/Temporary/LastTest.log
exit "$status"
