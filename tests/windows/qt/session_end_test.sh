#!/usr/bin/env bash
# The end of the session, told to the real program by a signal, as a Linux session or a
# terminal tells it: SIGTERM, SIGHUP or SIGINT ends an idle program with exit code 0 at once;
# during a run the window stays usable, the run writes every line and closes its file, and then
# the program exits with code 0; a second signal ends it at once. A session manager's request to
# save before the session ends (XSMP) does what the first signal does. Runs on a virtual X
# server; the run is started as a user would, with keys and clicks through the X server.
#
# usage: session_end_test.sh PROGRAM WRITE_REFERENCE_RESULTS XSMP_SESSION_MANAGER
set -euo pipefail

self=$(realpath "$0")
if [ "${1-}" != --inside ]; then
    exec "$(dirname "$self")/../../../scripts/virtual-display.sh" "$self" --inside "$@"
fi
shift
program=$(realpath "$1")
writeReference=$(realpath "$2")
sessionManager=$(realpath "$3")

readonly runLimit=3000000
readonly exitTimeout=300  # a whole run at runLimit, with room for a sanitized build
readonly windowTimeout=20

fail() {
    echo "session_end_test: FAILED: $*" >&2
    [ -z "${pid-}" ] || kill -KILL "$pid" 2>/dev/null || true
    [ -z "${manager-}" ] || kill "$manager" 2>/dev/null || true
    exit 1
}
source "$(dirname "$self")/../../../scripts/x11-user.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$writeReference" "$runLimit" reference.txt

# Starts the program and waits for its main window: sets pid and window. Arguments go to env
# before the program.
startProgram() {
    rm -f results.txt
    # A shell starts a background program with SIGINT ignored, which the program rightly leaves
    # alone (as it leaves SIGHUP under nohup); a user's terminal does not ignore it.
    env --default-signal=INT "$@" "$program" 2>>program.log &
    pid=$!
    window=$(waitForWindow '3x+1')
}

# Waits for the program to end; sets status to its exit status (128 + N: ended by signal N).
waitForExit() {
    local seconds=$1
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            return
        fi
        sleep 0.1
    done
    fail "the program still runs ${seconds}s later"
}

# Types the limit into the box, clicks Compute and waits until lines are being written.
startRun() {
    clickAt "$window" 100 95
    xtest key Control_L a
    xtest type "$runLimit"
    clickAt "$window" 64 140
    for _ in $(seq $((windowTimeout * 10))); do
        if [ "$(windowTitle "$window")" = Calculating... ] && [ -s results.txt ]; then return; fi
        sleep 0.1
    done
    fail "no run started within ${windowTimeout}s"
}

# Waits until the program has taken the signal it was sent: it then gives the termination
# signals their default action back, and no longer catches them. (A second signal sent before
# that would merge with the first while the first is still pending.)
waitUntilTaken() {
    local signal=$1 number caught
    number=$(kill -l "$signal")
    for _ in $(seq $((windowTimeout * 10))); do
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status")
        if (((0x$caught >> (number - 1) & 1) == 0)); then return; fi
        sleep 0.1
    done
    fail "SIG$signal was not taken within ${windowTimeout}s"
}

lineCount() {
    wc -l <results.txt
}

idleEndsAtOnce() {
    local signal=$1
    startProgram
    kill "-$signal" "$pid"
    waitForExit "$windowTimeout"
    [ "$status" -eq 0 ] || fail "SIG$signal when idle: exit status $status instead of 0"
    echo "SIG$signal when idle: exit code 0"
}

runCompletesThenEnds() {
    local signal=$1 about
    startProgram
    startRun
    kill "-$signal" "$pid"
    # Still usable: Help brings up the About window while the run goes on.
    clickAt "$window" 176 140
    about=$(waitForWindow About)
    kill -0 "$pid" 2>/dev/null || fail "SIG$signal during a run ended the program before the run"
    [ "$(windowTitle "$window")" = Calculating... ] \
        || fail "SIG$signal during a run: the run was over before the window was tried"
    waitForExit "$exitTimeout"
    [ "$status" -eq 0 ] || fail "SIG$signal during a run: exit status $status instead of 0"
    cmp -s results.txt reference.txt \
        || fail "SIG$signal during a run: results.txt ($(lineCount) lines) differs from the reference"
    echo "SIG$signal during a run: About window $about shown meanwhile, exit code 0," \
        "$(lineCount) lines, byte-exact"
}

secondSignalEndsAtOnce() {
    local first=$1 second=$2 secondNumber
    secondNumber=$(kill -l "$second")
    startProgram
    startRun
    kill "-$first" "$pid"
    waitUntilTaken "$first"
    kill "-$second" "$pid"
    waitForExit "$windowTimeout"
    [ "$status" -eq $((128 + secondNumber)) ] \
        || fail "SIG$first then SIG$second: exit status $status instead of $((128 + secondNumber))"
    [ "$(lineCount)" -lt "$runLimit" ] \
        || fail "SIG$first then SIG$second: the run had ended before the program did"
    echo "SIG$first then SIG$second during a run: ended by SIG$second (status $status)" \
        "after $(lineCount) of $runLimit lines"
}

# Starts the session manager: sets manager, and managerAddress for SESSION_MANAGER.
startSessionManager() {
    "$sessionManager" $((exitTimeout * 1000)) >manager.address 2>>manager.log &
    manager=$!
    for _ in $(seq $((windowTimeout * 10))); do
        managerAddress=$(head -n 1 manager.address)
        [ -n "$managerAddress" ] && return
        sleep 0.1
    done
    fail "the session manager did not start within ${windowTimeout}s"
}

# The session manager's verdict: the program answered its request and went.
expectManagerAnswered() {
    local status=0
    wait "$manager" || status=$?
    [ "$status" -eq 0 ] || fail "$1: the session manager says: $(tail -n 1 manager.log)"
}

sessionManagerEndsIdle() {
    startSessionManager
    startProgram SESSION_MANAGER="$managerAddress"
    kill -USR1 "$manager"
    waitForExit "$windowTimeout"
    [ "$status" -eq 0 ] || fail "the session manager's request when idle: exit status $status"
    expectManagerAnswered "the session manager's request when idle"
    echo "the session manager's request when idle: exit code 0"
}

sessionManagerLetsTheRunComplete() {
    startSessionManager
    startProgram SESSION_MANAGER="$managerAddress"
    startRun
    kill -USR1 "$manager"
    waitForExit "$exitTimeout"
    [ "$status" -eq 0 ] || fail "the session manager's request during a run: exit status $status"
    cmp -s results.txt reference.txt || fail "the session manager's request during a run:" \
        "results.txt ($(lineCount) lines) differs from the reference"
    expectManagerAnswered "the session manager's request during a run"
    echo "the session manager's request during a run: exit code 0, $(lineCount) lines, byte-exact"
}

for signal in TERM HUP INT; do idleEndsAtOnce "$signal"; done
for signal in TERM HUP INT; do runCompletesThenEnds "$signal"; done
secondSignalEndsAtOnce TERM TERM
secondSignalEndsAtOnce HUP INT
sessionManagerEndsIdle
sessionManagerLetsTheRunComplete
