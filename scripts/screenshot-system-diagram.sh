#!/usr/bin/env bash
# Takes docs/system-diagram.png: Orvane without arguments on a virtual X
# display (Xvfb), driven with xdotool as a user does: a double click on the
# machine's block opens the editor, which opens the door controller example;
# the block then shows the example's data ports. The editor is moved beside
# the system window (there is no window manager) and the screen is dumped
# with xwd.
#
#   scripts/screenshot-system-diagram.sh [Orvane program] [output png]
set -euo pipefail

. "$(dirname "$0")/screenshot-common.sh"
program=$(readlink -f "${1:-$screenshot_root/build/bin/Orvane}")
output=${2:-$screenshot_root/docs/system-diagram.png}

screenshot_setup "$program" 1700 600 xdotool
# A copy: the editor may write its document.
cp "$screenshot_root/examples/door-controller.xml" "$screenshot_work/"
(cd "$screenshot_work" && ASAN_OPTIONS=detect_leaks=0 exec "$program") &
screenshot_pid=$!
# The splash stays up for a second; then the window is shown and painted.
sleep 4
# The block's centre: the scene point (310, 280) on the view right of the
# palette.
xdotool mousemove 471 281 click --repeat 2 --delay 80 1
sleep 1.5
editor=$(xdotool search --sync --name "Orvane editor" | head -1)
xdotool windowmove --sync "$editor" 810 0 || true
# The Open button of the editor's tool bar; the file dialog takes the keys.
xdotool mousemove 872 41 click 1
sleep 1.5
dialog=$(xdotool search --onlyvisible --pid "$screenshot_pid" --name "" | grep -v "^$editor\$" | tail -1)
xdotool windowfocus --sync "$dialog" || true
xdotool type --delay 20 "$screenshot_work/door-controller.xml"
xdotool key Return
sleep 2
xdotool mousemove 1699 599
sleep 0.5
screenshot_capture "$output"
