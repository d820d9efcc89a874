#!/usr/bin/env bash
# The real program natively on Wayland (scripts/wayland-session.sh: sway, no X server): it shows
# its main window as a Wayland window of its own, with the keyboard focus; a run started from the
# keyboard alone (Tab into the limit box, 100 erased and a new limit typed, Shift+Tab back to
# Вычислить, Enter) writes its results; and closing the window through the compositor ends it with code 0.
# usage: wayland_test.sh PROGRAM
set -euo pipefail

readonly windowTimeout=20
readonly limit=1000

if [ "${1-}" != --inside ]; then
    exec "$(dirname "$0")/../../../scripts/wayland-session.sh" "$(realpath "$0")" --inside "$(realpath "$1")"
fi
program=$2

fail() {
    echo "wayland_test: FAILED: $*" >&2
    if [ -n "${workDir-}" ] && [ -s "$workDir/collatz.log" ]; then cat "$workDir/collatz.log" >&2; fi
    exit 1
}

# The compositor's view titled $1, as "shell focused" (say "xdg_shell true"); nothing when none.
view() {
    swaymsg -t get_tree | jq -r --arg title "$1" \
        '.. | objects | select(.type? == "con" or .type? == "floating_con")
            | select(.name == $title) | "\(.shell) \(.focused)"' | head -n 1
}

waitForView() {
    local title=$1 found
    for _ in $(seq $((windowTimeout * 10))); do
        found=$(view "$title")
        if [ -n "$found" ]; then
            echo "$found"
            return
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended before a window \"$title\" appeared"
        sleep 0.1
    done
    fail "no window \"$title\" appeared within ${windowTimeout}s"
}

workDir=$(mktemp -d)
pid=
keyboard=
stop() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$keyboard" ]; then kill "$keyboard" 2>/dev/null || true; fi
    rm -rf "$workDir"
}
trap stop EXIT
# The headless seat has no keyboard until a virtual one joins it, and a program takes keys only
# once it has seen a keyboard arrive: keys sent along with a keyboard's arrival are lost. So one
# virtual keyboard is there before the program starts, and stays for the whole walk.
wtype -s 600000 &
keyboard=$!
for _ in $(seq $((windowTimeout * 10))); do
    # wl_seat capability 2: a keyboard
    (( $(swaymsg -t get_seats | jq '.[0].capabilities') & 2 )) && break
    sleep 0.1
done
(( $(swaymsg -t get_seats | jq '.[0].capabilities') & 2 )) || fail "no virtual keyboard joined the seat"

# A run writes results.txt into the current folder.
(cd "$workDir" && exec timeout 60 "$program" >"$workDir/collatz.log" 2>&1) &
pid=$!

main=$(waitForView '3x+1')
# xwayland would mean the X11 plugin, and no Xwayland runs here anyway.
[ "$main" = "xdg_shell true" ] || fail "the main window is \"$main\", not a focused xdg_shell window"
echo "main window shown: $main"

wtype -k Tab
# Emptied key by key: selecting the text would hand it to the compositor's primary selection,
# which Qt's Wayland plugin never frees.
wtype -k End -k BackSpace -k BackSpace -k BackSpace
wtype "$limit"
wtype -M shift -k Tab -m shift
wtype -k Return

# The caption reads "Calculating..." during the run and the results are complete after it.
for _ in $(seq $((windowTimeout * 10))); do
    if [ -f "$workDir/results.txt" ] && [ "$(wc -l <"$workDir/results.txt")" -eq "$limit" ] \
        && [ -n "$(view '3x+1')" ]; then
        break
    fi
    sleep 0.1
done
[ -f "$workDir/results.txt" ] || fail "the keys started no run: no results.txt"
lines=$(wc -l <"$workDir/results.txt")
[ "$lines" -eq "$limit" ] || fail "results.txt holds $lines lines, not $limit"
[ "$(sed -n 27p "$workDir/results.txt")" = $'27\t9232\t111\r' ] || fail "line 27 of results.txt is wrong"
echo "a run started from the keyboard wrote $lines lines"

swaymsg '[title="^3x\+1$"] kill' >/dev/null
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "the program exited with code $code after its window was closed"
echo "closing the window ended the program with code 0"
