#!/usr/bin/env bash
# The bash completion of collatz-plot: the pictures first, every long option the
# program itself lists in --help, PNG and SVG files after -o, input files after
# a picture, nothing after --title.
# usage: plot_completion_test.sh COMPLETION_SCRIPT COLLATZ_PLOT
set -uo pipefail
completion=$(realpath "$1")
plot=$(realpath "$2")
shopt -s extglob
# shellcheck source=/dev/null
source "$completion"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch results.txt records.txt steps.png steps.svg
mkdir pictures
failures=0

offered() {
    COMP_WORDS=(collatz-plot "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _collatz_plot
    printf '%s\n' "${COMPREPLY[@]}" | grep . | sort
}

expect() {
    local wanted=$1 got
    shift
    got=$(offered "$@")
    if [ "$got" != "$(printf -- "$wanted" | grep . | sort)" ]; then
        echo "FAIL: completing '$*' offered [$got], wanted [$(printf -- "$wanted")]"
        failures=$((failures + 1))
    fi
}

for option in $("$plot" --help | sed -n '/^Options:/,/^$/p' | grep -Eo -- '--[a-z]+' | sort -u); do
    grep -qx -- "$option" <<<"$(offered steps results.txt --)" || {
        echo "FAIL: --help lists $option, the completion does not offer it"
        failures=$((failures + 1))
    }
done
expect 'path\nrecords\nsteps\n' ''
expect 'records\n' rec
expect 'records.txt\nresults.txt\n' steps re
expect 'steps.png\nsteps.svg\npictures\n' steps results.txt -o ''
expect '--title\n' path p.txt --ti
expect '' path p.txt --title ''

[ "$failures" -eq 0 ] && echo "the completion offers what collatz-plot takes"
exit $((failures > 0))
