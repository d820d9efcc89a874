#!/bin/sh
# Starts the real program on a virtual X server, waits for its main window,
# closes it through the window system and expects a clean exit with code 0.
# usage: x11_smoke_test.sh PROGRAM CLOSE_X11_WINDOW
set -u
program=$1
closer=$2
exec xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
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
