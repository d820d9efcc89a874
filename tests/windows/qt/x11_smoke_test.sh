#!/bin/sh
# Starts the real program on a virtual X server, bare or under a window manager,
# waits for its main window, closes it through the window system and expects a
# clean exit with code 0.
# usage: x11_smoke_test.sh none|openbox PROGRAM CLOSE_X11_WINDOW
set -u
windowManager=$1
program=$2
closer=$3
exec "$(dirname "$0")/../../../scripts/virtual-display.sh" --window-manager "$windowManager" sh -c '
    timeout 60 "$1" &
    pid=$!
    if ! "$2" "3x+1" 20000; then
        kill "$pid"
        exit 1
    fi
    wait "$pid"
    status=$?
    echo "exit code $status"
    exit "$status"
' smoke "$program" "$closer"
