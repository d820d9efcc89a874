#!/usr/bin/env bash
# Starts or stops the X server (Xvfb, with the openbox window manager) that
# the tests of the Win32 windows run on under Wine, one for the whole ctest run:
#   test_display.sh start STATE_FILE [WINE PREFIX]
#                                        writes "DISPLAY XVFB_PID WM_PID" to it
#   test_display.sh stop STATE_FILE
# Given a Wine prefix, its server is ended, so that the next program starts it
# on this display: Wine's desktop stays on the display it started on.
# Wine waits for a window manager to take each window down; without one every
# hidden window costs seconds.
set -euo pipefail
action=$1
state=$2

if [ "$action" = stop ]; then
  [ -f "$state" ] || exit 0
  read -r _ xvfb wm < "$state"
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -f "$state"
  exit 0
fi

rm -f "$state"
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.1
done
display=:$(cat "$displayfile")
rm -f "$displayfile"
[ "$display" != : ] || { echo "Xvfb did not start" >&2; kill "$xvfb"; exit 1; }
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
# Without the window manager every test would crawl and see another desktop
# than users do, so a display without one is a failure, not a warning.
managed() { DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 100); do
  managed && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
if ! managed; then
  echo "openbox did not manage the test display $display" >&2
  kill "$wm" "$xvfb" 2>/dev/null || true
  exit 1
fi
echo "$display $xvfb $wm" > "$state"
if [ $# -ge 4 ]; then
  WINEPREFIX=$4 "$(dirname "$(readlink -f "$3")")/wineserver" -k 2>/dev/null || true
fi
echo "test display $display (Xvfb $xvfb, openbox $wm)"
