#!/usr/bin/env bash
# Takes docs/editor-window.png: Orvane -editor on the door controller example,
# on a virtual X display (Xvfb) of the window's size, dumped with xwd. Without
# a window manager the window opens at the screen's corner in its default
# size; the run has a settings folder of its own (no stored geometry, g++ as
# the compiler).
#
#   scripts/screenshot-editor-window.sh [Orvane program] [output png]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/bin/Orvane}
output=${2:-$root/docs/editor-window.png}
width=884
height=600

if [ ! -x "$program" ]; then
    echo "No program at $program: build it first, e.g." >&2
    echo "  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF && cmake --build build --target Orvane" >&2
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
orvane_pid=
cleanup() {
    [ -n "$orvane_pid" ] && kill "$orvane_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Vantreso"
printf '[CodeGeneration]\nCompilerType=GCC\nCompilerPath=\n' > "$XDG_CONFIG_HOME/Vantreso/Orvane RododaZoz.conf"
# A copy: the editor may write its document.
cp "$root/examples/door-controller.xml" "$work/"

Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

ASAN_OPTIONS=detect_leaks=0 "$program" -editor "$work/door-controller.xml" &
orvane_pid=$!
# The splash stays up for a second; then the window is shown and painted.
sleep 4
xwd -root -silent > "$work/screen.xwd"
python3 "$root/scripts/xwd-to-png.py" "$work/screen.xwd" "$output"
echo "$output"
