# Shared steps of the scripts that take pictures of Orvane's windows on a
# virtual X display (Xvfb) and dump them with xwd. Source it, then call
# screenshot_setup, start the program in the background with its pid in
# screenshot_pid, and call screenshot_capture. The run has a settings folder
# of its own (no stored geometry, g++ as the compiler) and a work folder,
# $screenshot_work, removed at exit with the display and the program.

screenshot_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
screenshot_work=
screenshot_pid=
screenshot_xvfb_pid=

screenshot_cleanup() {
    if [ -n "$screenshot_pid" ]; then
        kill "$screenshot_pid" 2>/dev/null || true
        wait "$screenshot_pid" 2>/dev/null || true # it writes its settings as it ends
    fi
    [ -n "$screenshot_xvfb_pid" ] && kill "$screenshot_xvfb_pid" 2>/dev/null || true
    [ -n "$screenshot_work" ] && rm -rf "$screenshot_work"
}

# screenshot_setup <program> <width> <height> [further package...]
screenshot_setup() {
    local program=$1 width=$2 height=$3
    shift 3
    if [ ! -x "$program" ]; then
        echo "No program at $program: build it first, e.g." >&2
        echo "  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF && cmake --build build --target Orvane" >&2
        exit 1
    fi
    local missing=()
    dpkg -s xvfb >/dev/null 2>&1 || missing+=(xvfb)
    local package
    for package in x11-apps "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo
        sudo=$([ "$(id -u)" -ne 0 ] && echo sudo || true)
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi

    screenshot_work=$(mktemp -d)
    trap screenshot_cleanup EXIT
    export XDG_CONFIG_HOME=$screenshot_work/config
    mkdir -p "$XDG_CONFIG_HOME/Vantreso"
    printf '[CodeGeneration]\nCompilerType=GCC\nCompilerPath=\n' > "$XDG_CONFIG_HOME/Vantreso/Orvane RododaZoz.conf"

    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$screenshot_work/display" 2>/dev/null &
    screenshot_xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$screenshot_work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$screenshot_work/display")
}

# screenshot_capture <output png>: the whole screen.
screenshot_capture() {
    xwd -root -silent > "$screenshot_work/screen.xwd"
    python3 "$screenshot_root/scripts/xwd-to-png.py" "$screenshot_work/screen.xwd" "$1"
    echo "$1"
}
