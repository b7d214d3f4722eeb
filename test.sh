#!/usr/bin/env bash
# Installs what is missing (with the virtual X server of the display tests),
# builds the test build (Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-test/ and runs every test, with
# CMAKE_BUILD_PARALLEL_LEVEL jobs for the build and for ctest (all cores when
# unset).
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(./scripts/build-jobs.sh test.sh)
./scripts/install-deps.sh --display

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel "$jobs"
cd build-test
ctest --output-on-failure --parallel "$jobs" "$@"
