#!/usr/bin/env bash
# The progress of a run on the session bus, as a task manager sees it: on a private bus
# (dbus-run-session), dbus-monitor records the com.canonical.Unity.LauncherEntry signals while
# the program, driven by a scripted user, runs a long limit, then a limit that is no number, then
# the largest limit in too little memory. The long run publishes "progress-visible" true with a
# growing "progress" from 0 to 1, a few times a second rather than at every pass of the pump,
# then "progress-visible" false; the run refused with a message and the run ended by an exception
# end with false as well. Without a session bus the same runs go as usual, and nothing is said
# about D-Bus.
#
# usage: taskbar_progress_test.sh SCRIPTED_SESSION
set -euo pipefail

self=$(realpath "$0")
session=$(realpath "$1")
readonly runLimit=2000000
readonly monitorTimeout=20
readonly entry=application://org.example.Collatz.desktop
memoryLimitKiB=unlimited
steps=("compute=$runLimit" compute=abc)
expectedTranscript="compute $runLimit; caption 3x+1
compute abc; message \"Enter valid number\"; caption 3x+1"
# AddressSanitizer cannot run in so little address space: a sanitized build leaves that run out.
# (grep reads all of ldd's output: with -q it could stop early and fail the pipe.)
if ! ldd "$session" | grep libasan >/dev/null; then
    memoryLimitKiB=1500000  # far below the largest table's 2 GiB
    steps+=(compute=134217726)
    expectedTranscript+="
compute 134217726; error report \"Out of memory.\"; caption 3x+1"
fi
expectedTranscript+="
closed"

# The scripted session, in at most memoryLimitKiB of address space.
runSession() {
    (
        ulimit -v "$memoryLimitKiB"
        exec "$session" "${steps[@]}" >transcript 2>session.log
    )
}

fail() {
    echo "taskbar_progress_test: FAILED: $*" >&2
    exit 1
}

# Inside the private bus: the monitor, then the session, each leaving its log in the current folder.
if [ "${2-}" = --on-private-bus ]; then
    dbus-monitor "type='signal',interface='com.canonical.Unity.LauncherEntry'" >monitor.log 2>&1 &
    monitor=$!
    # It has taken its place once the bus has told it it lost its name to become a monitor.
    for _ in $(seq $((monitorTimeout * 10))); do
        grep -q 'member=NameLost' monitor.log && break
        sleep 0.1
    done
    grep -q 'member=NameLost' monitor.log || fail "dbus-monitor did not start within ${monitorTimeout}s"
    runSession
    # Every signal sent has reached the monitor once a call made after them returns.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId \
        >/dev/null
    kill "$monitor"
    wait "$monitor" 2>/dev/null || true
    exit 0
fi

command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing; run scripts/install-deps.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export QT_QPA_PLATFORM=offscreen

dbus-run-session -- "$self" "$session" --on-private-bus 2>/dev/null
[ "$(cat transcript)" = "$expectedTranscript" ] || fail "the session went otherwise: $(cat transcript)"

# One line per Update: its time, the entry, "true PROGRESS" or "false".
updates=$(awk '
    /member=Update/ { if (n++) print line; split($2, t, "="); line = t[2] }
    /^   string "application:/ { gsub(/"/, "", $2); line = line " " $2 }
    /boolean/ { line = line " " $NF }
    /double/ { progress = $NF }
    /boolean true/ { line = line " " progress }
    END { if (n) print line }' monitor.log)
echo "the Update signals of the runs ${steps[*]} (time, entry, visible, progress):"
echo "$updates"

[ -n "$updates" ] || fail "no Update signal was sent"
if grep -v " $entry " <<<"$updates" | grep -q .; then fail "an Update names another entry"; fi
shown=$(grep -c ' true ' <<<"$updates" || true)
[ "$shown" -ge 2 ] || fail "the long run published its progress $shown times"
# The bar is shown while the run works, then hidden once after the run and once after the message.
pattern=$(awk '{ print $3 }' <<<"$updates" | uniq -c | awk '{ print $2 }' | tr '\n' ' ')
[ "$pattern" = "true false " ] || fail "the bar went otherwise than shown, then hidden: $pattern"
hidden=$(grep -c ' false$' <<<"$updates")
[ "$hidden" -eq "${#steps[@]}" ] || fail "$hidden hiding Updates instead of one for each run"
awk '$3 == "true" { if ($4 < 0 || $4 > 1 || $4 < previous) exit 1; previous = $4 }' <<<"$updates" \
    || fail "the progress left 0 to 1 or went back"
# At most about ten a second: half the gaps at least 80 ms (a median, so that the bus's own delays
# on a busy machine cannot decide it).
medianGap=$(awk '$3 == "true" { if (NR > 1) print $1 - last; last = $1 }' <<<"$updates" | sort -g |
    awk '{ gap[NR] = $1 } END { print gap[int((NR + 1) / 2)] }')
awk -v gap="$medianGap" 'BEGIN { exit !(gap >= 0.08) }' \
    || fail "Updates came more often than ten a second (median gap ${medianGap}s)"

# No session bus at all: no bus address and no per-user socket.
mkdir -m 700 runtime
(
    unset DBUS_SESSION_BUS_ADDRESS
    export XDG_RUNTIME_DIR=$PWD/runtime
    runSession
)
[ "$(cat transcript)" = "$expectedTranscript" ] \
    || fail "without a session bus the session went otherwise: $(cat transcript)"
if grep -i 'dbus' session.log; then fail "without a session bus the program spoke of D-Bus"; fi
echo "without a session bus: the same runs, nothing said about D-Bus"
