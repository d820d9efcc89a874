#!/usr/bin/env bash
# Under a window manager that frames its windows (openbox), the main window's outer size, frame
# and title bar included, is 244 x 203, and both windows are centred on the screen by their outer
# rectangles at their first showing. Prints what it measures.
#
# usage: outer_size_test.sh PROGRAM
set -euo pipefail

self=$(realpath "$0")
readonly screenWidth=1280 screenHeight=1024
if [ "${1-}" != --inside ]; then
    exec "$(dirname "$self")/../../../scripts/virtual-display.sh" --window-manager openbox \
        --screen "${screenWidth}x${screenHeight}x24" "$self" --inside "$@"
fi
program=$(realpath "$2")
readonly windowTimeout=20

failures=0
fail() {
    echo "outer_size_test: FAILED: $*" >&2
    exit 1
}
expect() {
    if [ "$2" != "$3" ]; then
        echo "outer_size_test: $1 is $2, not $3" >&2
        failures=$((failures + 1))
    fi
}
source "$(dirname "$self")/../../../scripts/x11-user.sh"

scratch=$(mktemp -d)
cd "$scratch"
"$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# "LEFT TOP WIDTH HEIGHT" of window $1's frame, from its client area and the frame extents the
# window manager announces for it.
outerRectangle() {
    local id=$1 info extents
    for _ in $(seq $((windowTimeout * 10))); do
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || fail "window $id got no _NET_FRAME_EXTENTS"
    info=$(xwininfo -id "$id")
    read -r left right top bottom <<<"$extents"
    awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { print x - l, y - t, w + l + r, h + t + b }' <<<"$info"
    echo "  window $id: client $(awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
        END { print w "x" h }' <<<"$info"), frame extents $extents (left right top bottom)" >&2
}

centred() {
    echo "$(((screenWidth - $1) / 2)) $(((screenHeight - $2) / 2))"
}

main=$(waitForWindow '3x+1')
read -r left top width height < <(outerRectangle "$main")
echo "main window: outer ${width}x${height} at $left,$top"
expect "the main window's outer size" "${width}x${height}" 244x203
expect "the main window's outer position" "$left $top" "$(centred "$width" "$height")"

clickAt "$main" 176 140  # Справка (Help)
about=$(waitForWindow About)
read -r left top width height < <(outerRectangle "$about")
echo "About window: outer ${width}x${height} at $left,$top"
expect "the About window's outer position" "$left $top" "$(centred "$width" "$height")"

[ "$failures" -eq 0 ] || exit 1
