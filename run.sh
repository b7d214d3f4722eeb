#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts
# Orvane with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target Orvane
# Without a display (a build server, a terminal session) Qt has no window
# system to open: the command-line modes still run on the offscreen platform.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
exec build/bin/Orvane "$@"
