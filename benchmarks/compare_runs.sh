#!/usr/bin/env bash
# Alternates two drivers that each perform one whole run at LIMIT and print
# "seconds: S" (run_limit, bare_loop, gui/window_run_timing), in a scratch
# folder, and prints each one's median wall time and their ratio.
# usage: compare_runs.sh LIMIT ROUNDS DRIVER BASELINE_DRIVER
#   compare_runs.sh 10000000 5 build/benchmarks/run_limit build/benchmarks/bare_loop
#   xvfb-run -a compare_runs.sh 10000000 5 build/benchmarks/gui/window_run_timing build/benchmarks/run_limit
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: compare_runs.sh LIMIT ROUNDS DRIVER BASELINE_DRIVER" >&2; exit 2; }
limit=$1
rounds=$2
driver=$(realpath "$3")
baseline=$(realpath "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

seconds() { "$1" "$limit" | sed -n 's/^seconds: //p'; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

measured=() base=()
for _ in $(seq "$rounds"); do
  base+=("$(seconds "$baseline")")
  measured+=("$(seconds "$driver")")
done
measuredMedian=$(printf '%s\n' "${measured[@]}" | median)
baseMedian=$(printf '%s\n' "${base[@]}" | median)
echo "$(basename "$driver") seconds: ${measured[*]}  median $measuredMedian"
echo "$(basename "$baseline") seconds: ${base[*]}  median $baseMedian"
awk -v m="$measuredMedian" -v b="$baseMedian" 'BEGIN {printf "ratio: %.3f\n", m / b}'
