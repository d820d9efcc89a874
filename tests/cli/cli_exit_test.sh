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
expect 2 '^collatz-cli: LIMIT 12a: not a number: decimal digits, or hexadecimal ones behind \$, 0x or x$' 12a
expect 2 '^collatz-cli: LIMIT -2: must be at least 1$' -- -2
expect 2 '^collatz-cli: LIMIT 0: must be at least 1$' 0
expect 2 '^collatz-cli: LIMIT 0: must be at least 1$' --records 0
expect 2 '^collatz-cli: --path 0: must be at least 1$' --path 0
expect 2 '^collatz-cli: --from 11: the first number must not pass the limit, 10$' --from 11 10
expect 2 'usage: collatz-cli' --no-such-option 5
expect 2 'usage: collatz-cli'
[ ! -e results.txt ] || { echo "FAIL: a refused run made results.txt"; failures=$((failures + 1)); }
expect 0 '' --version
grep -q '^collatz-cli [0-9]' out.txt || { echo "FAIL: --version printed $(cat out.txt)"; failures=$((failures + 1)); }
expect 0 '' --from 0xFFFFFFFFFFFFFFFF -o - 0xFFFFFFFFFFFFFFFF
grep -q '^18446744073709551615	' out.txt || { echo "FAIL: 0xFFFFFFFFFFFFFFFF is not 2^64 - 1: $(cat out.txt)"; failures=$((failures + 1)); }

# A file that fails is named, in the system's words: strerror's here, the
# message text of Windows under its runner.
if [ ${#runner[@]} -eq 0 ]; then
    folderWords='Is a directory'
    missingWords='No such file or directory'
else
    folderWords='[A-Z].*[a-z]'
    missingWords='[A-Z].*[a-z]'
fi
mkdir folder
expect 1 "^collatz-cli: folder: $folderWords\$" -o folder 10
for mode in "" --records; do
    expect 1 "^collatz-cli: missing/r\\.txt: $missingWords\$" $mode -o missing/r.txt 10
    expect 2 '^collatz-cli: --output: an empty name names no file \(- is the standard output\)$' $mode -o "" 10
done

[ "$failures" -eq 0 ] && echo "all exit statuses as expected"
exit $((failures > 0))
