#!/usr/bin/env bash
# The bash completion of collatz-cli: it offers every long option the program
# itself lists in --help, files (and -) after -o, and nothing after --.
# usage: bash_completion_test.sh COMPLETION_SCRIPT COLLATZ_CLI
set -uo pipefail
completion=$(realpath "$1")
cli=$(realpath "$2")
# shellcheck source=/dev/null
source "$completion"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
touch results.txt "with space.txt"
failures=0

# offered WORD...: what completing the last word offers, one a line, sorted.
offered() {
    COMP_WORDS=(collatz-cli "$@")
    COMP_CWORD=$(($# ))
    COMPREPLY=()
    _collatz_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local wanted=$1 got
    shift
    got=$(offered "$@")
    if [ "$got" != "$(printf -- "$wanted" | sort)" ]; then
        echo "FAIL: completing '$*' offered [$got], wanted [$(printf -- "$wanted")]"
        failures=$((failures + 1))
    fi
}

for option in $("$cli" --help | grep -Eo -- '--[a-z]+' | sort -u); do
    grep -qx -- "$option" <<<"$(offered --)" || {
        echo "FAIL: --help lists $option, the completion does not offer it"
        failures=$((failures + 1))
    }
done
expect '--output\n' --out
expect '--quiet\n' 1000 --q
expect 'results.txt\n' -o res
expect 'with space.txt\n' --output wi
expect 'results.txt\nwith space.txt\n-\n' -o ''
expect '' -- -
expect '' 1000
expect '' --from ''
expect 'results.txt\nwith space.txt\npublished\n' --known ''
expect 'published\n' --known pub

[ "$failures" -eq 0 ] && echo "the completion offers what collatz-cli takes"
exit $((failures > 0))
