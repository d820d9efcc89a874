#!/usr/bin/env bash
# Alternates run_limit and bare_loop at one limit in a scratch folder and prints
# each one's median wall time and their ratio. Usage: compare_run_limit.sh BUILD_DIR [LIMIT] [ROUNDS]
set -euo pipefail
build=$(realpath "${1:?usage: compare_run_limit.sh BUILD_DIR [LIMIT] [ROUNDS]}")
limit=${2:-10000000}
rounds=${3:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

seconds() { "$@" | sed -n 's/^seconds: //p'; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

run=() bare=()
for _ in $(seq "$rounds"); do
  bare+=("$(seconds "$build/benchmarks/bare_loop" "$limit")")
  run+=("$(seconds "$build/benchmarks/run_limit" "$limit")")
done
run_median=$(printf '%s\n' "${run[@]}" | median)
bare_median=$(printf '%s\n' "${bare[@]}" | median)
echo "run_limit seconds: ${run[*]}  median $run_median"
echo "bare_loop seconds: ${bare[*]}  median $bare_median"
awk -v r="$run_median" -v b="$bare_median" 'BEGIN {printf "ratio run_limit / bare_loop: %.3f\n", r / b}'
