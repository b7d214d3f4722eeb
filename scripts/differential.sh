#!/bin/sh
# Compares the generators on N random machines (seeds 1..N): each machine's
# simulation library and its target C (plain, "-O", flat where the machine is
# flat) must give the same outputs and active states after every step.
#   scripts/differential.sh N [jobs]
# The seeds are split over parallel jobs (default: the number of cores).
# Builds the test in build-test (or $ORV_BUILD_DIR) when needed. A failed
# seed is rerun alone with
#   ORV_DIFFERENTIAL_SEEDS=<seed>:1 ORV_DIFFERENTIAL_KEEP=1 <test program>
set -eu

count=${1:?usage: scripts/differential.sh N [jobs]}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build-test}
name=statemachine_Common_CodeGenerator_tst_generatordifferential

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_TESTS=ON >/dev/null
fi
cmake --build "$build" --target "$name" -j"$jobs" >/dev/null
program=$build/bin/$name

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# QtTest's watchdog times a test function over all its rows: one day.
export QTEST_FUNCTION_TIMEOUT=86400000

start=$(date +%s)
per=$(( (count + jobs - 1) / jobs ))
first=1
job=0
while [ "$first" -le "$count" ]; do
    n=$per
    if [ $((first + n - 1)) -gt "$count" ]; then
        n=$((count - first + 1))
    fi
    ORV_DIFFERENTIAL_SEEDS="$first:$n" "$program" >"$logs/$job.log" 2>&1 &
    first=$((first + n))
    job=$((job + 1))
done
wait
seconds=$(( $(date +%s) - start ))

cat "$logs"/*.log >"$logs/all"
passed=$(grep -c '^PASS   : .*sameBehaviourInEveryForm' "$logs/all" || true)
failed=$(grep -c '^FAIL!  : .*sameBehaviourInEveryForm' "$logs/all" || true)
flat=$(grep -c 'machine: .*, flat;' "$logs/all" || true)
andMachines=$(grep 'machine: ' "$logs/all" | grep -vc ', 0 AND,' || true)
junctionMachines=$(grep 'machine: ' "$logs/all" | grep -vc ', 0 junctions)' || true)
states=$(grep -o 'machine: [0-9]* states' "$logs/all" | awk '{s += $2} END {print s + 0}')
transitions=$(grep -o '[0-9]* transitions' "$logs/all" | awk '{s += $1} END {print s + 0}')
deepest=$(grep -o 'depth [0-9]*' "$logs/all" | awk '$2 > m {m = $2} END {print m + 0}')

ran=$(grep -c 'machine: ' "$logs/all" || true)
echo "differential: $ran of $count machines (seeds 1..$count) in $seconds s over $jobs jobs"
echo "  $flat flat (simulation, plain, -O, flat), $((ran - flat)) hierarchical (simulation, plain, -O)"
echo "  $andMachines with AND regions, $junctionMachines with junctions, deepest nesting $deepest"
echo "  $states states and $transitions transitions in all, 41 compared records per form"
echo "  passed: $passed, failed: $failed"
if [ "$failed" -gt 0 ] || [ "$passed" -ne "$count" ]; then
    grep -A3 '^FAIL!  : ' "$logs/all" | head -60
    exit 1
fi
