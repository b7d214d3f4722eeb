#!/usr/bin/env bash
# Installs what is missing, builds the Release build of both programs in
# build/ and starts one: "./run.sh LumetraGUI ARGS" the panel designer with
# ARGS, any other arguments Orvane with them. The build speaks only when it
# fails: its output goes to build/build.log, and a failed build shows the
# log's tail.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

mkdir -p build
log=build/build.log
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF &&
       cmake --build build --parallel "$(nproc)" --target Orvane LumetraGUI; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "run.sh: the build failed; the whole output is in $log" >&2
    exit 1
fi
if [ "${1-}" = LumetraGUI ]; then
    shift
    exec build/bin/LumetraGUI "$@"
fi
exec build/bin/Orvane "$@"
