#!/usr/bin/env bash
# The real collatz.exe under Wine on an X server, driven by real input
# (XTEST): a taskbar would list it as "collatz" alone; type a limit, press
# Compute, find results.txt byte-identical to the reference for that limit,
# close the window with Alt+F4 and expect exit code 0.
#   end_to_end_test.sh COLLATZ_EXE WRITE_REFERENCE_RESULTS_EXE EMULATOR...
# DISPLAY must name a server with a window manager (on_test_display.sh sets it).
set -euo pipefail
exe=$(realpath "$1")
writeReference=$(realpath "$2")
shift 2
limit=100000

scratch=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls `condition` every 100 ms for up to `seconds`.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

"$@" "$writeReference" "$limit" reference.txt || fail "no reference file"
[ -s reference.txt ] || fail "an empty reference file"

"$@" "$exe" &
program=$!

main_window() { xdotool search --onlyvisible --name '^3x\+1$' 2>/dev/null | head -1; }
main_window_shown() { [ -n "$(main_window)" ]; }
wait_for 60 main_window_shown || fail "the main window never showed"
window=$(main_window)
xdotool windowactivate --sync "$window"

# A taskbar lists the mapped windows that do not ask to be skipped: only the
# application window, named by the title, never the main window's caption.
taskbar_entries() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    xprop -id "$id" WM_STATE 2>/dev/null | grep -q Normal || continue
    xdotool getwindowname "$id"
  done | sort -u
}
entries=$(taskbar_entries)
[ "$entries" = collatz ] || fail "the taskbar would list: ${entries:-nothing}"

# The focus starts on Compute; Tab selects the limit box's whole text, and
# Shift+Tab goes back to Compute, which Space presses.
xdotool key --clearmodifiers Tab
xdotool type --delay 20 "$limit"
xdotool key --clearmodifiers shift+Tab space

results_complete() { [ -f results.txt ] && cmp -s results.txt reference.txt; }
wait_for 120 results_complete \
  || fail "results.txt never matched the reference ($(wc -l < results.txt 2>/dev/null) lines)"
caption_idle() { [ "$(xdotool getwindowname "$window")" = "3x+1" ]; }
wait_for 30 caption_idle || fail "the caption never came back to 3x+1"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "collatz.exe computed $limit under Wine, byte-identical to the reference, and exited with 0"
