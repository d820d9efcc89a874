#!/bin/sh
# Alternates whole runs through the main window and through the headless
# driver at the same limit, and prints each one's median wall time and their
# ratio. Run it on a display (or under xvfb-run) from the build directory.
# usage: compare_runs.sh BUILD_DIR [LIMIT] [ROUNDS]
set -eu
build=$(realpath "$1")
limit=${2:-10000000}
rounds=${3:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
: > window.txt
: > headless.txt
i=0
while [ "$i" -lt "$rounds" ]; do
    "$build/benchmarks/gui/window_run_timing" "$limit" | sed -n 's/^seconds: //p' >> window.txt
    "$build/benchmarks/run_limit" "$limit" | sed -n 's/^seconds: //p' >> headless.txt
    i=$((i + 1))
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
w=$(median window.txt)
h=$(median headless.txt)
echo "window runs:   $(tr '\n' ' ' < window.txt)"
echo "headless runs: $(tr '\n' ' ' < headless.txt)"
echo "median window $w s, headless $h s, ratio $(echo "$w $h" | awk '{ printf "%.3f", $1 / $2 }')"
