#!/usr/bin/env bash
# Takes docs/editor-window.png: Orvane -editor on the door controller example,
# on a virtual X display (Xvfb) of the window's size, dumped with xwd. Without
# a window manager the window opens at the screen's corner in its default
# size.
#
#   scripts/screenshot-editor-window.sh [Orvane program] [output png]
set -euo pipefail

. "$(dirname "$0")/screenshot-common.sh"
program=${1:-$screenshot_root/build/bin/Orvane}
output=${2:-$screenshot_root/docs/editor-window.png}

screenshot_setup "$program" 884 600
# A copy: the editor may write its document.
cp "$screenshot_root/examples/door-controller.xml" "$screenshot_work/"
ASAN_OPTIONS=detect_leaks=0 "$program" -editor "$screenshot_work/door-controller.xml" &
screenshot_pid=$!
# The splash stays up for a second; then the window is shown and painted.
sleep 4
screenshot_capture "$output"
