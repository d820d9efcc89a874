#!/bin/sh
# The real program under a real window manager (openbox) on a 1280 x 1024 screen:
# the main window is 244 x 203 with the frame the manager draws, and both it and
# the About window are centred by that outer size when first shown. Driven by
# real key presses; closing the main window then ends the program with code 0.
# usage: window_manager_placement_test.sh PROGRAM
set -u
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -eu -c '
program=$1
fail() { echo "FAILED: $*"; kill "$pid" 2>/dev/null; exit 1; }

# "left top width height" of the window with its frame.
outer() {
    set -- $(xwininfo -id "$1" | sed -n "s/.*Absolute upper-left [XY]: *//p; s/^ *Width: *//p; s/^ *Height: *//p")
    x=$1 y=$2 w=$3 h=$4
    set -- $(xprop -id "$window" _NET_FRAME_EXTENTS | sed "s/.*= //; s/,//g")
    echo $((x - $1)) $((y - $3)) $((w + $1 + $2)) $((h + $3 + $4))
}

# The window titled $1 once it is shown and framed.
framed_window() {
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q "="; then
            echo "$window"
            return
        fi
        sleep 0.1
    done
}

openbox >/dev/null 2>&1 &
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && break; sleep 0.1; done

"$program" &
pid=$!
window=$(framed_window "3x\+1")
[ -n "$window" ] || fail "the main window did not appear"
main=$(outer "$window")
echo "main window: $main"
[ "$main" = "518 410 244 203" ] || fail "main window at $main, expected 518 410 244 203"

xdotool key Tab Tab space  # from Compute to the limit box to Help, which shows the About window
window=$(framed_window "About")
[ -n "$window" ] || fail "the About window did not appear"
set -- $(outer "$window")
echo "About window: $*"
[ "$1 $2" = "$(((1280 - $3) / 2)) $(((1024 - $4) / 2))" ] || fail "About window not centred: $*"

xdotool key Return  # OK hides it again
window=$(xdotool search --onlyvisible --name "^3x\+1\$" | head -n 1)
xdotool windowactivate --sync "$window" key alt+F4
wait "$pid"
status=$?
echo "exit code $status"
exit "$status"
' placement "$1"
