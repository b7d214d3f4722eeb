#!/usr/bin/env bash
# Renders the simulation dialog of "Orvane -simulate" in the middle of a run
# (the pump example playing against a test block, its active state marked)
# on a real X display under Xvfb, into docs/simulation-dialog.png. The run is
# the test tests/statemachine/simulation/tst_smsimulatordialog.cpp, built in
# build-test/.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --screenshots

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_TESTS=ON >/dev/null
cmake --build build-test --target statemachine_simulation_tst_smsimulatordialog

export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
ORV_TEST_PLATFORM=xcb ORV_SIMULATION_SCREENSHOT="$PWD/docs/simulation-dialog.png" \
    xvfb-run -a build-test/bin/statemachine_simulation_tst_smsimulatordialog
echo "docs/simulation-dialog.png"
