#!/usr/bin/env bash
# Takes docs/editor-window.png: Orvane -editor on the door controller example,
# on a virtual X display (Xvfb) of the window's size, dumped with xwd. The
# window opens in its default size, with no stored geometry and g++ as the
# compiler.
#
#   scripts/screenshot-editor-window.sh [Orvane program] [output png]
set -euo pipefail
source "$(dirname "$0")/window-screenshot.sh"

program=${1:-$root/build/bin/Orvane}
output=${2:-$root/docs/editor-window.png}

require_program "$program" Orvane
start_display 884 600
printf '[CodeGeneration]\nCompilerType=GCC\nCompilerPath=\n' > "$XDG_CONFIG_HOME/Vantreso/Orvane RododaZoz.conf"
# A copy: the editor may write its document.
cp "$root/examples/door-controller.xml" "$work/"
run_program "$program" -editor "$work/door-controller.xml"
capture "$output"
