#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts
# Orvane with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target Orvane
# The batch generators open no window: let them run where there is no display.
case "${1:-}" in
    -target|-microdaq)
        if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            export QT_QPA_PLATFORM=offscreen
        fi
        ;;
esac
exec build/bin/Orvane "$@"
