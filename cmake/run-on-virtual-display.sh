#!/usr/bin/env bash
# Runs a display test on a virtual X server of its own.
#   run-on-virtual-display.sh <program> [args...]
set -euo pipefail
source "$(dirname "$0")/../scripts/virtual-display.sh"

folder=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }; rm -rf "$folder"' EXIT
start_virtual_display 1280 1024 "$folder"

"$@"
