#!/usr/bin/env bash
# Installs what is missing (with the virtual X server of the display tests),
# builds the test build (Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-test/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh --display

jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel "$jobs"
cd build-test
ctest --output-on-failure --parallel "$jobs" "$@"
