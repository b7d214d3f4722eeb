#!/usr/bin/env bash
# Runs a display test on a virtual X server of its own. Xvfb picks a free
# display number itself (-displayfd), so tests started side by side never
# share or race for one, as xvfb-run's guessed numbers can. It never resets
# (-noreset): a reset when the last client leaves (a test that polls with
# xdotool while its child program starts) refuses a client connecting then.
#   run-on-virtual-display.sh <program> [args...]
set -euo pipefail

numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numfile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numfile"' EXIT

for _ in $(seq 1 200); do
    [ -s "$numfile" ] && break
    kill -0 "$server" 2>/dev/null || { echo "run-on-virtual-display: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
number=$(tr -d '[:space:]' <"$numfile")
[ -n "$number" ] || { echo "run-on-virtual-display: Xvfb gave no display number" >&2; exit 1; }

DISPLAY=":$number" "$@"
