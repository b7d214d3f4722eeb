#!/usr/bin/env bash
# Builds the Release build of both programs and starts one in the folder it
# was called from, so that relative paths in ARGS are read there:
# "run.sh LumetraGUI ARGS" the panel designer with ARGS, any other arguments
# Orvane with them.
#
# The build lives in build/ of the checkout, or in the folder ORV_BUILD_DIR
# names, and runs CMAKE_BUILD_PARALLEL_LEVEL jobs (all cores when unset). It
# speaks only when it fails: its output goes to build.log in the build
# folder, and a failed build shows the log's tail. The first call installs
# what is missing, configures and says that it builds; later calls leave the
# configured tree to "cmake --build", which configures again by itself when a
# CMakeLists.txt changed, and skip even that while no source of the programs
# changed since the last good build (a build that does nothing still takes
# many seconds).
set -euo pipefail

checkout=$(cd "$(dirname "$0")" && pwd)
build=${ORV_BUILD_DIR:-$checkout/build}
jobs=$("$checkout/scripts/build-jobs.sh" run.sh)

# A tree that configured once: "cmake --build" takes it from there.
configured() {
    command -v cmake >/dev/null && { [ -f "$build/Makefile" ] || [ -f "$build/build.ninja" ]; }
}

mkdir -p "$build"
log=$build/build.log
stamp=$build/run.sh.stamp
sources=(CMakeLists.txt cmake core default-images designer gui-lib shared statemachine)

up_to_date() {
    [ -f "$stamp" ] && [ -x "$build/bin/Orvane" ] && [ -x "$build/bin/LumetraGUI" ] &&
        [ -z "$(cd "$checkout" && find "${sources[@]}" -newer "$stamp" -print -quit)" ]
}

fresh=
if ! configured; then
    "$checkout/scripts/install-deps.sh"
    echo "run.sh: building Orvane and LumetraGUI in $build, some minutes the first time;" \
         "the build's output goes to $log" >&2
    fresh=1
fi
build_programs() {
    if [ -n "$fresh" ]; then
        cmake -S "$checkout" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF || return
    fi
    cmake --build "$build" --parallel "$jobs" --target Orvane LumetraGUI
}
if [ -n "$fresh" ] || ! up_to_date; then
    # The stamp is taken before the build: a source changed during it counts
    # as changed next time.
    touch "$stamp.next"
    if ! build_programs >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "run.sh: the build failed; the whole output is in $log" >&2
        exit 1
    fi
    mv "$stamp.next" "$stamp"
fi
if [ "${1-}" = LumetraGUI ]; then
    shift
    exec "$build/bin/LumetraGUI" "$@"
fi
exec "$build/bin/Orvane" "$@"
