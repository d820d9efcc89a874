#!/usr/bin/env bash
# A long run that ends while the user is in another program asks for the user's attention, as the
# desktop does it: under openbox, with a second program's window (xmessage) active, the main
# window's _NET_WM_STATE gains _NET_WM_STATE_DEMANDS_ATTENTION when a run of at least 3 s ends,
# and loses it once the user clicks back into the main window. A run as long watched to its end in
# the main window asks nothing. Prints the states it sees.
#
# usage: attention_test.sh PROGRAM
set -euo pipefail

self=$(realpath "$0")
if [ "${1-}" != --inside ]; then
    exec "$(dirname "$self")/../../../scripts/virtual-display.sh" --window-manager openbox \
        "$self" --inside "$@"
fi
program=$(realpath "$2")

readonly longLimit=15000000  # several seconds, sanitized or not
readonly runTimeout=600
readonly windowTimeout=20
readonly demandsAttention=_NET_WM_STATE_DEMANDS_ATTENTION

fail() {
    echo "attention_test: FAILED: $*" >&2
    exit 1
}
source "$(dirname "$self")/../../../scripts/x11-user.sh"

scratch=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$scratch"

"$program" 2>program.log &
pids+=($!)
window=$(waitForWindow '3x+1')

state() { xprop -id "$1" _NET_WM_STATE; }
activeWindow() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p'; }
sameWindow() { [ $(($1)) -eq $(($2)) ]; }

# Waits up to $2 seconds for command $1 to succeed.
within() {
    for _ in $(seq $(($2 * 10))); do
        if eval "$1"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Types the limit into the box, clicks Compute and waits until the run is under way.
startRun() {
    within "sameWindow \"\$(activeWindow)\" $window" "$windowTimeout" \
        || fail "the main window is not active"
    clickAt "$window" 100 95
    xtest key Control_L a
    xtest type "$1"
    clickAt "$window" 64 140
    runStart=$(date +%s%N)
    within "[ \"\$(windowTitle $window)\" = Calculating... ]" "$windowTimeout" \
        || fail "no run started within ${windowTimeout}s"
}

# Waits for the run to end; fails if it took less than the 3 s that deserve attention.
waitForRunEnd() {
    within "[ \"\$(windowTitle $window)\" = 3x+1 ]" "$runTimeout" \
        || fail "the run did not end within ${runTimeout}s"
    local tookMs=$((($(date +%s%N) - runStart) / 1000000))
    echo "the run took about ${tookMs} ms"
    [ "$tookMs" -gt 3500 ] || fail "the run was too short to deserve attention: raise longLimit"
}

# A long run watched to its end: nothing asked.
startRun "$longLimit"
waitForRunEnd
sleep 1
echo "a run watched to its end: $(state "$window")"
if state "$window" | grep -q "$demandsAttention"; then fail "a run watched to its end asked for attention"; fi

# A long run ending behind another program's window.
startRun "$longLimit"
xmessage -geometry +700+700 "another program" &
pids+=($!)
other=$(waitForWindow xmessage)
xdotool windowactivate --sync "$other"
within "sameWindow \"\$(activeWindow)\" $other" "$windowTimeout" || fail "xmessage did not become active"
[ "$(windowTitle "$window")" = Calculating... ] || fail "the run ended before another program was active"
echo "during the run, behind xmessage: $(state "$window")"
waitForRunEnd
within "state $window | grep -q $demandsAttention" 5 \
    || fail "no attention asked after the run: $(state "$window")"
echo "after the run, behind xmessage: $(state "$window")"

# The user comes back.
clickAt "$window" 100 95
within "sameWindow \"\$(activeWindow)\" $window" "$windowTimeout" || fail "the main window did not become active"
within "! state $window | grep -q $demandsAttention" 5 \
    || fail "the attention request outlived the user's return: $(state "$window")"
echo "back in the main window: $(state "$window")"
