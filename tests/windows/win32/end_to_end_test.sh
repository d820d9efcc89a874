#!/usr/bin/env bash
# The real collatz.exe under Wine on an X server, driven by real input
# (XTEST): a taskbar would list it as "collatz" alone; type a limit, click
# Compute, find results.txt byte-identical to what the Linux build writes for
# that limit, close the window with Alt+F4 and expect exit code 0.
#   end_to_end_test.sh COLLATZ_EXE EMULATOR...
# DISPLAY must name a server with a window manager (on_test_display.sh sets it).
set -euo pipefail
exe=$(realpath "$1")
shift
limit=100000
# md5 of results.txt from the Linux build's run_limit 100000.
expected_md5=f86b7c7edc3b2ebf1dbace11163a70a1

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

# The focus starts on Compute; Tab selects the limit box's whole text.
xdotool key --clearmodifiers Tab
xdotool type --delay 20 "$limit"
# Button1's middle, in the client area that the X window is.
xdotool mousemove --window "$window" 64 140 click 1

results_complete() { [ -f results.txt ] && [ "$(md5sum < results.txt | cut -d' ' -f1)" = "$expected_md5" ]; }
wait_for 120 results_complete || fail "results.txt never matched the Linux build's (md5 $(md5sum < results.txt 2>/dev/null))"
caption_idle() { [ "$(xdotool getwindowname "$window")" = "3x+1" ]; }
wait_for 30 caption_idle || fail "the caption never came back to 3x+1"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "collatz.exe computed $limit under Wine, byte-identical to Linux, and exited with 0"
