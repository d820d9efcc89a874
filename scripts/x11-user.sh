# A user at an X display, for the scripts that walk the real windows: finding a window by its
# title, clicking into it and typing, through the X server's XTEST extension (scripts/xtest.py).
# Source it; it uses DISPLAY, and calls fail MESSAGE, which the sourcing script defines, when a
# window does not come.
#   scale          layout pixels to screen pixels (QT_SCALE_FACTOR); 1 unless set
#   windowTimeout  seconds to wait for a window; 20 unless set

x11UserDir=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

xtest() {
    /usr/bin/python3 "$x11UserDir/xtest.py" "$@"
}

# The ids of the viewable windows titled $1. Qt keeps an unmapped helper window named after the
# program, so a window of that title alone is not enough; and a window manager puts each window
# into a frame of its own, so the whole tree is searched.
viewableWindows() {
    local title=$1 id
    for id in $(xwininfo -root -tree | awk -v title=" \"$title\":" 'index($0, title) { print $1 }'); do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then echo "$id"; fi
    done
}

# The id of the viewable window titled $1, once it is there.
waitForWindow() {
    local title=$1 id
    for _ in $(seq $((${windowTimeout:-20} * 10))); do
        id=$(viewableWindows "$title" | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window \"$title\" appeared within ${windowTimeout:-20}s"
}

# The title of window $1.
windowTitle() {
    xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Clicks the point (x, y), given in the window's unscaled layout pixels, of window $1.
clickAt() {
    local id=$1 x=$2 y=$3 left top
    left=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ { print $4 }')
    top=$(xwininfo -id "$id" | awk '/Absolute upper-left Y:/ { print $4 }')
    xtest click $((left + x * ${scale:-1})) $((top + y * ${scale:-1}))
}
