#!/usr/bin/env bash
# Takes docs/designer-window.png: LumetraGUI --editor on the example pump
# panel (a switch and a knob with their default pictures), on a virtual X
# display (Xvfb) of the window's size, dumped with xwd. The window is placed
# as its stored geometry says: it fills the screen.
#
#   scripts/screenshot-designer.sh [LumetraGUI program] [output png]
set -euo pipefail
source "$(dirname "$0")/window-screenshot.sh"

program=${1:-$root/build/bin/LumetraGUI}
output=${2:-$root/docs/designer-window.png}
width=1100
height=720

require_program "$program" LumetraGUI
start_display $width $height
printf '[Editor]\ngeometry=@Rect(0 0 %d %d)\nmaximized=false\n' $width $height \
    > "$XDG_CONFIG_HOME/Vantreso/LumetraGUI.conf"
# A copy: the designer may write its panel file.
cp "$root/examples/panels/pump-panel.xml" "$work/"
run_program "$program" --editor "$work/pump-panel.xml"
capture "$output"
