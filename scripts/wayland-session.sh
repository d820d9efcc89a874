#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: sway on its headless backend, with no X server
# (no Xwayland, DISPLAY unset), so that Qt programs started by the command use Qt's own Wayland
# plugin, as they do in most desktop sessions today. sway renders in software and reads no input
# devices; keys reach the windows through the virtual-keyboard protocol (wtype), and
# `swaymsg -t get_tree` tells which windows the compositor shows.
#
# sway refuses to run as root, so as root both sway and the command run as the ordinary user
# nobody (the command must then be able to read what it needs); otherwise both run as the caller.
# The session's runtime folder (XDG_RUNTIME_DIR, also HOME) is private and removed at the end.
#
# usage: scripts/wayland-session.sh COMMAND [ARG...]
# The command's exit status is the script's. WAYLAND_DISPLAY and SWAYSOCK are set for it.
set -euo pipefail

readonly startTimeout=20

fail() {
    echo "wayland-session: $*" >&2
    exit 2
}

[ $# -gt 0 ] || fail "usage: wayland-session.sh COMMAND [ARG...]"
for tool in sway swaymsg; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/install-deps.sh"
done

asUser=()
runtime=$(mktemp -d)
if [ "$(id -u)" -eq 0 ]; then
    asUser=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    chown nobody: "$runtime"
fi
chmod 700 "$runtime"

compositor=""
stopAll() {
    if [ -n "$compositor" ]; then kill "$compositor" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap stopAll EXIT

# The system's configuration would start a bar and a wallpaper program; the session needs
# neither, and a user's settings must not change what checks see.
cat >"$runtime/config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1280x1024
focus_follows_mouse no
EOF

sessionEnvironment=(env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK
                    HOME="$runtime" XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=wayland)
"${asUser[@]}" "${sessionEnvironment[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway --config "$runtime/config" >"$runtime/sway.log" 2>&1 &
compositor=$!

# It is ready once both its sockets are there: the clients' and the one swaymsg talks to.
ipcSocket=""
display=""
for _ in $(seq $((startTimeout * 10))); do
    kill -0 "$compositor" 2>/dev/null || { cat "$runtime/sway.log" >&2; fail "sway ended on start"; }
    ipcSocket=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n 1)
    display=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
    [ -n "$ipcSocket" ] && [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$ipcSocket" ] && [ -n "$display" ] || fail "sway did not start within ${startTimeout}s"

status=0
"${asUser[@]}" "${sessionEnvironment[@]}" WAYLAND_DISPLAY="$display" SWAYSOCK="$ipcSocket" \
    "$@" || status=$?
exit "$status"
