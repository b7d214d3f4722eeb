#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts
# Orvane with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target Orvane
exec build/bin/Orvane "$@"
