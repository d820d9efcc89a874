#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (Xvfb), either bare or managed by openbox, a
# small EWMH window manager. The two differ the way users' desktops differ from a bare server: a
# manager reparents each top-level window into a frame with a title bar, places it, gives it the
# focus and answers the window's requests itself. The X11 checks run under both.
#
# usage: scripts/virtual-display.sh [--window-manager none|openbox] [--screen WxHxD] COMMAND [ARG...]
# The command's exit status is the script's. DISPLAY is set for it.
set -euo pipefail

self=$(realpath "${BASH_SOURCE[0]}")
readonly self
readonly managerTimeout=20

fail() {
    echo "virtual-display: $*" >&2
    exit 2
}

# The window manager has taken over the display once it names itself on the root window.
waitForManager() {
    local manager=$1
    for _ in $(seq $((managerTimeout * 10))); do
        kill -0 "$manager" 2>/dev/null || fail "openbox ended before it managed the display"
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return; fi
        sleep 0.1
    done
    fail "openbox did not manage the display within ${managerTimeout}s"
}

# On the virtual server: the manager, if any, then the command.
runInside() {
    local windowManager=$1 manager="" status=0
    shift
    if [ "$windowManager" = openbox ]; then
        # The system's own configuration, so that a user's settings cannot change what checks see;
        # no session management, as no session manager runs here.
        openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
        manager=$!
        waitForManager "$manager"
    fi
    "$@" || status=$?
    if [ -n "$manager" ]; then
        kill "$manager" 2>/dev/null || true
        wait "$manager" 2>/dev/null || true
    fi
    exit "$status"
}

if [ "${1-}" = --inside ]; then
    shift
    runInside "$@"
fi

windowManager=none
screen=1280x1024x24
while [ $# -gt 0 ]; do
    case $1 in
        --window-manager) windowManager=${2-}; shift 2 ;;
        --screen) screen=${2-}; shift 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || fail "usage: virtual-display.sh [--window-manager none|openbox] [--screen WxHxD] COMMAND [ARG...]"
case $windowManager in
    none) ;;
    openbox) command -v openbox >/dev/null || fail "openbox is missing; run scripts/install-deps.sh" ;;
    *) fail "unknown window manager \"$windowManager\" (none or openbox)" ;;
esac
command -v xvfb-run >/dev/null || fail "xvfb-run is missing; run scripts/install-deps.sh"

exec xvfb-run -a -s "-screen 0 $screen -nolisten tcp" "$self" --inside "$windowManager" "$@"
