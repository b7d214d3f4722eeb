#!/usr/bin/env bash
# Renders the state-machine editor's canvas (palette, the door controller
# example's top level with a current state and a check error marked, and its
# super state "Moving" opened) on a real X display under Xvfb, into
# docs/editor-canvas.png. The picture is drawn by the test
# tests/statemachine/editor/tst_canvasscreenshot.cpp, built in build-test/.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --screenshots

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_TESTS=ON >/dev/null
cmake --build build-test --target statemachine_editor_tst_canvasscreenshot

export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
ORV_TEST_PLATFORM=xcb ORV_CANVAS_SCREENSHOT="$PWD/docs/editor-canvas.png" \
    xvfb-run -a build-test/bin/statemachine_editor_tst_canvasscreenshot
echo "docs/editor-canvas.png"
