#!/usr/bin/env bash
# Under a window manager that offers to tell a window's frame before mapping
# it and never answers, each window asks once: every question costs the wait
# for an answer before the window can show.
# usage: silent_window_manager_test.sh PROGRAM CLOSE_X11_WINDOW
set -euo pipefail
here=$(dirname "$(realpath "$0")")
exec "$here/../../../scripts/virtual-display.sh" bash -c '
    set -euo pipefail
    scratch=$(mktemp -d)
    trap "kill \$manager \$program 2>/dev/null || true; rm -rf \"\$scratch\"" EXIT
    "$1" > "$scratch/requests" &
    manager=$!
    for _ in $(seq 100); do grep -q ready "$scratch/requests" && break; sleep 0.1; done
    grep -q ready "$scratch/requests" || { echo "the window manager did not start" >&2; exit 1; }

    timeout 60 "$2" &
    program=$!
    "$3" "3x+1" 20000 || { echo "the main window never showed" >&2; exit 1; }
    wait "$program"

    grep -v ready "$scratch/requests" | sort | uniq -c | sed "s/^ */asked /"
    asked=$(grep -vc ready "$scratch/requests" || true)
    windows=$(grep -v ready "$scratch/requests" | sort -u | wc -l)
    [ "$asked" -ge 1 ] || { echo "no window asked for its frame" >&2; exit 1; }
    [ "$asked" -eq "$windows" ] || { echo "$asked questions for $windows windows" >&2; exit 1; }
' silent "$here/silent_window_manager.py" "$1" "$2"
