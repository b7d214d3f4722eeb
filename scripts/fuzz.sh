#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs each for a bounded
# time. The normal builds stay g++; only this script uses clang.
#
#   scripts/fuzz.sh [target|all] [seconds per target, default 600]
#
# Each target starts from its seed corpus in tests/fuzz/corpus/<target>/ (never
# written), with the words of tests/fuzz/dict/<target>.dict where there is one,
# and keeps what it learns in build-fuzz/corpus/<target>/. A crash,
# hang (25 s), leak or oversized allocation is saved under build-fuzz/findings/<target>/;
# the full output is in build-fuzz/logs/<target>.log. Exits 1 when a target
# found something. Targets run one after another; start several scripts to
# run targets side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-all}
seconds=${2:-600}
seeds=tests/fuzz/corpus

if [ "$target" = all ]; then
    targets=$(ls "$seeds")
elif [ -d "$seeds/$target" ]; then
    targets=$target
else
    echo "fuzz.sh: no target \"$target\"; targets: $(ls "$seeds" | tr '\n' ' ')" >&2
    exit 2
fi

./scripts/install-deps.sh
missing=()
for p in clang-14 libclang-rt-14-dev; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=$([ "$(id -u)" -ne 0 ] && echo sudo || true)
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF -DORV_SANITIZE=OFF >/dev/null
# shellcheck disable=SC2046
cmake --build "$build" --parallel 4 --target $(for t in $targets; do echo "fuzz_$t"; done) >/dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp

status=0
for t in $targets; do
    corpus=$build/corpus/$t
    findings=$build/findings/$t
    log=$build/logs/$t.log
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    # The format's words, where a target has a dictionary.
    words=()
    [ -f "tests/fuzz/dict/$t.dict" ] && words=(-dict="tests/fuzz/dict/$t.dict")
    echo "== $t: ${seconds} s"
    # -close_fd_mask=3: the readers' own messages stay out of the log;
    # libFuzzer and the sanitizers still report.
    # -max_len: deep nesting and thousands of elements need inputs far
    # larger than the seeds; the readers' limits lie below this size.
    if "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=262144 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" "${words[@]}" \
        "$corpus" "$seeds/$t" >"$log" 2>&1; then
        result=clean
    else
        result="FINDING (see $log)"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    # Slow units are only reported: on a busy machine any input can be slow.
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -1)
    echo "   $result: ${runs:-?} runs, ${rate:-?}/s, coverage ${cov:-?}, corpus $(ls "$corpus" | wc -l) units," \
        "slowest input ${slowest:-?} s, findings: $(ls "$findings" | grep -vc '^slow-unit' || true)"
done
exit $status
