#!/usr/bin/env bash
# What the windows ask of a window manager for their frames, and what openbox grants, under
# openbox: the main window may be minimized, maximized and resized; the About window's Motif hints
# ask for a title bar with the close box and for moving and closing only, so it is neither
# resized nor maximized. (openbox still shows a minimize button on it: it lets no window's hints
# take that away, only a toolbar or menu type, which About is not.) Prints what it reads.
#
# usage: frame_buttons_test.sh PROGRAM
set -euo pipefail

self=$(realpath "$0")
if [ "${1-}" != --inside ]; then
    exec "$(dirname "$self")/../../../scripts/virtual-display.sh" --window-manager openbox \
        "$self" --inside "$@"
fi
program=$(realpath "$2")

failures=0
fail() {
    echo "frame_buttons_test: FAILED: $*" >&2
    exit 1
}
expect() {
    if ! eval "$2"; then
        echo "frame_buttons_test: $1" >&2
        failures=$((failures + 1))
    fi
}
source "$(dirname "$self")/../../../scripts/x11-user.sh"

scratch=$(mktemp -d)
cd "$scratch"
"$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The actions openbox allows on window $1, once it has managed it.
allowedActions() {
    local actions
    for _ in $(seq 200); do
        actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.* = //p')
        [ -n "$actions" ] && break
        sleep 0.1
    done
    echo "$actions"
}

# Whether the action list $1 holds _NET_WM_ACTION_$2.
allows() {
    tr -d ' ' <<<"$1" | tr , '\n' | grep -x "_NET_WM_ACTION_$2" >/dev/null
}

# The Motif hints of window $1 as "FLAGS FUNCTIONS DECORATIONS", in decimal.
motifHints() {
    xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ',' \
        | { read -r flags functions decorations _; echo $((flags)) $((functions)) $((decorations)); }
}

readonly functionsHint=1 decorationsHint=2
readonly funcMinimize=8 funcMaximize=16 funcClose=32
readonly decorTitle=8 decorMinimize=32 decorMaximize=64

main=$(waitForWindow '3x+1')
mainActions=$(allowedActions "$main")
echo "main window allows: $mainActions"
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE CLOSE; do
    expect "the main window does not allow $action" 'allows "$mainActions" $action'
done

clickAt "$main" 176 140  # Справка (Help)
about=$(waitForWindow 'About')
read -r flags functions decorations <<<"$(motifHints "$about")"
echo "About asks: flags $flags, functions $functions, decorations $decorations"
expect "About's Motif hints name no functions" '((flags & functionsHint))'
expect "About's Motif hints name no decorations" '((flags & decorationsHint))'
expect "About asks for no title bar" '((decorations & decorTitle))'
expect "About asks for a minimize button" '! ((decorations & decorMinimize))'
expect "About asks for a maximize button" '! ((decorations & decorMaximize))'
expect "About asks to be closed" '((functions & funcClose))'
expect "About asks to be minimized" '! ((functions & funcMinimize))'
expect "About asks to be maximized" '! ((functions & funcMaximize))'
aboutActions=$(allowedActions "$about")
echo "About allows: $aboutActions"
for action in CLOSE MOVE; do
    expect "About does not allow $action" 'allows "$aboutActions" $action'
done
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    expect "About allows $action" '! allows "$aboutActions" $action'
done

[ "$failures" -eq 0 ] || fail "$failures of the frame checks"
echo "frame_buttons_test: passed"
