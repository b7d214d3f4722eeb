#!/usr/bin/env bash
# Takes docs/designer-window.png: LumetraGUI --editor on the example panel, on
# a virtual X display (Xvfb) of the window's size, dumped with xwd. Without a
# window manager the window is placed as its stored geometry says, which this
# script sets in a settings folder of its own.
#
#   scripts/screenshot-designer.sh [LumetraGUI program] [output png]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/bin/LumetraGUI}
output=${2:-$root/docs/designer-window.png}
width=1100
height=720

if [ ! -x "$program" ]; then
    echo "No program at $program: build it first, e.g." >&2
    echo "  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF && cmake --build build --target LumetraGUI" >&2
    exit 1
fi
missing=()
dpkg -s xvfb >/dev/null 2>&1 || missing+=(xvfb)
dpkg -s x11-apps >/dev/null 2>&1 || missing+=(x11-apps)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=$([ "$(id -u)" -ne 0 ] && echo sudo || true)
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
xvfb_pid=
designer_pid=
cleanup() {
    [ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Settings of this run only: the window fills the screen.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Vantreso"
printf '[Editor]\ngeometry=@Rect(0 0 %d %d)\nmaximized=false\n' $width $height \
    > "$XDG_CONFIG_HOME/Vantreso/LumetraGUI.conf"
# A copy: the designer may write its panel file.
cp "$root/examples/panels/tank-panel.xml" "$work/"

Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

ASAN_OPTIONS=detect_leaks=0 "$program" --editor "$work/tank-panel.xml" &
designer_pid=$!
# The splash stays up for a second; then the window is shown and painted.
sleep 4
xwd -root -silent > "$work/screen.xwd"
python3 "$root/scripts/xwd-to-png.py" "$work/screen.xwd" "$output"
echo "$output"
