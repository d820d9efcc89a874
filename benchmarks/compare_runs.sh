#!/usr/bin/env bash
# Alternates two drivers that each perform one whole run at LIMIT, in a
# scratch folder, and prints each one's median wall time and median user time
# (of the whole process, all its threads), and their ratios. The wall time is
# the one a driver reports as "seconds: S" (run_limit, bare_loop,
# gui/window_run_timing), else the whole process's (collatz-cli, two_thread_floor).
# usage: compare_runs.sh LIMIT ROUNDS DRIVER BASELINE_DRIVER
#   compare_runs.sh 10000000 7 build/benchmarks/run_limit build/benchmarks/bare_loop
#   xvfb-run -a compare_runs.sh 10000000 7 build/benchmarks/gui/window_run_timing build/benchmarks/run_limit
#   compare_runs.sh 10000000 7 build/src/cli/collatz-cli build/benchmarks/two_thread_floor
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: compare_runs.sh LIMIT ROUNDS DRIVER BASELINE_DRIVER" >&2; exit 2; }
limit=$1
rounds=$2
driver=$(realpath "$3")
baseline=$(realpath "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Runs a driver once and prints its wall seconds and its user seconds. Each run
# starts with the previous run's file gone and on disk, so that no run pays for
# the write-back of the one before.
measure() {
  local TIMEFORMAT='%3R %3U' reported real user
  rm -f results.txt
  sync
  { time "$1" "$limit" >report.txt 2>&3; } 3>&2 2>times.txt
  read -r real user <times.txt
  reported=$(sed -n 's/^seconds: //p' report.txt)
  echo "${reported:-$real} $user"
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

measuredWall=() measuredUser=() baseWall=() baseUser=()
runBaseline() {
  read -r wall user < <(measure "$baseline")
  baseWall+=("$wall") baseUser+=("$user")
}
runDriver() {
  read -r wall user < <(measure "$driver")
  measuredWall+=("$wall") measuredUser+=("$user")
}
# Which one goes first changes every round, so neither always runs in the
# other's wake.
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then runBaseline; runDriver; else runDriver; runBaseline; fi
done

# Prints one line of times with their median, and leaves the median in $middle.
summarize() {
  local name=$1 kind=$2
  shift 2
  middle=$(printf '%s\n' "$@" | median)
  echo "$name $kind seconds: $*  median $middle"
}
summarize "$(basename "$driver")" wall "${measuredWall[@]}"; measuredWallMedian=$middle
summarize "$(basename "$baseline")" wall "${baseWall[@]}"; baseWallMedian=$middle
summarize "$(basename "$driver")" user "${measuredUser[@]}"; measuredUserMedian=$middle
summarize "$(basename "$baseline")" user "${baseUser[@]}"; baseUserMedian=$middle
awk -v m="$measuredWallMedian" -v b="$baseWallMedian" 'BEGIN {printf "wall ratio: %.3f\n", m / b}'
awk -v m="$measuredUserMedian" -v b="$baseUserMedian" 'BEGIN {printf "user ratio: %.3f\n", m / b}'
