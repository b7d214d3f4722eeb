#!/usr/bin/env bash
# Takes docs/system-diagram.png: Orvane without arguments on a virtual X
# display (Xvfb), driven with xdotool as a user does: a double click on the
# machine's block opens the editor, whose Open button opens the door
# controller example; the block then shows the example's data ports. The
# editor is moved beside the system window (there is no window manager) and
# the screen is dumped with xwd.
#
#   scripts/screenshot-system-diagram.sh [Orvane program] [output png]
set -euo pipefail
source "$(dirname "$0")/window-screenshot.sh"

program=$(readlink -f "${1:-$root/build/bin/Orvane}")
output=${2:-$root/docs/system-diagram.png}

require_program "$program" Orvane
start_display 1700 600
printf '[CodeGeneration]\nCompilerType=GCC\nCompilerPath=\n' > "$XDG_CONFIG_HOME/Vantreso/Orvane RododaZoz.conf"
# A copy: the editor may write its document.
cp "$root/examples/door-controller.xml" "$work/"
cd "$work"
run_program "$program"
# The splash stays up for a second; then the window is shown.
sleep 4
# The block's centre: the scene point (310, 280) on the view right of the
# palette.
xdotool mousemove 471 281 click --repeat 2 --delay 80 1
editor=$(xdotool search --sync --name "Orvane editor" | head -1)
xdotool windowmove --sync "$editor" 810 0 || true
sleep 1
# The editor's Open button; its file dialog takes the keys.
xdotool mousemove 872 41 click 1
sleep 1.5
dialog=$(xdotool search --onlyvisible --pid "$program_pid" --name "" | grep -v "^$editor\$" | tail -1)
xdotool windowfocus --sync "$dialog" || true
xdotool type --delay 20 "$work/door-controller.xml"
xdotool key Return
# Out of the picture.
xdotool mousemove 1699 599
capture "$output"
