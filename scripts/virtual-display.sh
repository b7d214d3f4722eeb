# The virtual X server of the display tests and the screenshot scripts:
# source it, then call
#
#   start_virtual_display <width> <height> <folder>
#
# It starts Xvfb, which picks a free display number itself (-displayfd), so
# servers started side by side never share or race for one, and exports
# DISPLAY; $xvfb_pid names the server. The server never resets (-noreset): a
# reset when its last client leaves (a poll with xdotool while a program
# starts) would refuse a client connecting at that moment. It answers 1 when
# the server does not start. It also exports QT_XCB_GL_INTEGRATION=none: the
# programs draw nothing with OpenGL, and Qt's GLX integration would load the
# system's GL driver (Mesa's llvmpipe without a GPU), which is unloaded before
# the program ends and leaves what it holds as leaks of an unknown module.

start_virtual_display() {
    local numfile="$3/display"
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp -noreset 3>"$numfile" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        [ -s "$numfile" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
        sleep 0.05
    done
    local number
    number=$(tr -d '[:space:]' <"$numfile")
    [ -n "$number" ] || { echo "Xvfb gave no display number" >&2; return 1; }
    export DISPLAY=":$number" QT_XCB_GL_INTEGRATION=none
}
