# Shared by the scripts that take a screenshot of a program's window: source
# it, then call these in order.
#
#   require_program <program> <cmake target>   ends the script when it is not built
#   start_display <width> <height>             Xvfb of that size, $work and $DISPLAY set,
#                                              everything stopped and removed on exit
#   run_program <program> <arguments...>       starts it in the background
#   capture <output png>                       waits for splash and painting, dumps the screen
#
# Without a window manager a window opens at the screen's corner; each script
# gives its program a settings folder of its own ($XDG_CONFIG_HOME in $work).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/virtual-display.sh"

require_program() {
    if [ ! -x "$1" ]; then
        echo "No program at $1: build it first, e.g." >&2
        echo "  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF && cmake --build build --target $2" >&2
        exit 1
    fi
    "$root/scripts/install-deps.sh" --screenshots
}

work=
xvfb_pid=
program_pid=
stop_display() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
}

start_display() {
    work=$(mktemp -d)
    trap stop_display EXIT
    export XDG_CONFIG_HOME=$work/config
    mkdir -p "$XDG_CONFIG_HOME/Vantreso"
    start_virtual_display "$1" "$2" "$work"
}

run_program() {
    ASAN_OPTIONS=detect_leaks=0 "$@" &
    program_pid=$!
}

capture() {
    # The splash stays up for a second; then the window is shown and painted.
    sleep 4
    xwd -root -silent > "$work/screen.xwd"
    python3 "$root/scripts/xwd-to-png.py" "$work/screen.xwd" "$1"
    echo "$1"
}
