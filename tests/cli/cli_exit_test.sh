#!/usr/bin/env bash
# The real collatz-cli program's exit statuses and messages, and its file at
# 10,000 against the reference writer's; the same on Linux and, through the
# runner, as collatz-cli.exe under Wine.
# usage: cli_exit_test.sh CLI REFERENCE_WRITER [RUNNER...]
set -uo pipefail
cli=$1
reference=$2
shift 2
runner=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0

# expect STATUS STDERR_PATTERN ARGS...; an empty pattern wants nothing on stderr.
expect() {
    local status=$1 pattern=$2
    shift 2
    "${runner[@]}" "$cli" "$@" >out.txt 2>err.txt
    local got=$?
    # Wine's console hands the program's CR LF through.
    tr -d '\r' <err.txt >err.plain
    local stderrAsWanted
    if [ -z "$pattern" ]; then [ ! -s err.plain ]; else grep -Eq "$pattern" err.plain; fi
    stderrAsWanted=$?
    if [ "$got" -ne "$status" ] || [ "$stderrAsWanted" -ne 0 ]; then
        echo "FAIL: collatz-cli $*: status $got (wanted $status), stderr: $(cat err.plain)"
        failures=$((failures + 1))
    fi
}

expect 0 '' 10000
"${runner[@]}" "$reference" 10000 expected.txt
cmp -s results.txt expected.txt || { echo "FAIL: results.txt at 10,000"; failures=$((failures + 1)); }

expect 0 '' -o - 10000
cmp -s out.txt expected.txt || { echo "FAIL: the standard output at 10,000"; failures=$((failures + 1)); }

rm -f results.txt
expect 2 '^collatz-cli: Enter valid number$' 12a
expect 2 '^collatz-cli: Too big number$' -- -2
expect 2 '^collatz-cli: --from 11: the first number must not pass the limit, 10$' --from 11 10
expect 2 'usage: collatz-cli' --no-such-option 5
expect 2 'usage: collatz-cli'
[ ! -e results.txt ] || { echo "FAIL: a refused run made results.txt"; failures=$((failures + 1)); }
expect 0 '' --version
grep -q '^collatz-cli [0-9]' out.txt || { echo "FAIL: --version printed $(cat out.txt)"; failures=$((failures + 1)); }
expect 0 '' -- -1
[ -e results.txt ] && [ ! -s results.txt ] || { echo "FAIL: -1 left no empty file"; failures=$((failures + 1)); }
mkdir folder
expect 1 '^collatz-cli: File access denied\.$' -o folder 10

[ "$failures" -eq 0 ] && echo "all exit statuses as expected"
exit $((failures > 0))
