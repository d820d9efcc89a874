#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (Xvfb), either bare or managed by openbox, a
# small EWMH window manager. The two differ the way users' desktops differ from a bare server: a
# manager reparents each top-level window into a frame with a title bar, places it, gives it the
# focus and answers the window's requests itself. The X11 checks run under both.
#
# The server picks a free display number itself (-displayfd), so that checks running side by side
# never race for one; it listens on its local socket only, and stays up until the command ends.
#
# usage: scripts/virtual-display.sh [--window-manager none|openbox] [--screen WxHxD] COMMAND [ARG...]
# The command's exit status is the script's. DISPLAY is set for it.
set -euo pipefail

readonly startTimeout=20

fail() {
    echo "virtual-display: $*" >&2
    exit 2
}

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
command -v Xvfb >/dev/null || fail "Xvfb is missing; run scripts/install-deps.sh"

scratch=$(mktemp -d)
server=""
manager=""
stopAll() {
    if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap stopAll EXIT

# -noreset: by default the server resets whenever its last client goes, and a program starting
# just then finds no server, or loses it; checks start one program after another.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$scratch/display" \
    >"$scratch/server.log" 2>&1 &
server=$!
for _ in $(seq $((startTimeout * 10))); do
    [ -s "$scratch/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$scratch/server.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start within ${startTimeout}s"
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY

if [ "$windowManager" = openbox ]; then
    # The system's own configuration, so that a user's settings cannot change what checks see;
    # no session management, as no session manager runs here.
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
    manager=$!
    # It has taken over the display once it names itself on the root window.
    for _ in $(seq $((startTimeout * 10))); do
        kill -0 "$manager" 2>/dev/null || fail "openbox ended before it managed the display"
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' \
        || fail "openbox did not manage the display within ${startTimeout}s"
fi

status=0
"$@" || status=$?
exit "$status"
