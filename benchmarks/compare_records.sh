#!/usr/bin/env bash
# Alternates the plain records search (records_yardstick) with collatz-cli
# --records on every core and on one thread, each a whole search of 1 .. LIMIT,
# and prints the medians of wall time, the numbers searched per second, the
# ratios and each one's peak memory; then the sieve's share from
# records_sieve_share. Every search's records are checked against the
# yardstick's. The machine's load is printed first and last: measure on a quiet one.
# The yardstick takes minutes at 2^32: YARDSTICK_ROUNDS (default ROUNDS) limits
# how many of the rounds run it, the first ones. Each run is printed as it ends.
# usage: [YARDSTICK_ROUNDS=N] compare_records.sh LIMIT ROUNDS [BUILD_DIR]
#   YARDSTICK_ROUNDS=1 benchmarks/compare_records.sh 4294967296 3
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: compare_records.sh LIMIT ROUNDS [BUILD_DIR]" >&2; exit 2; }
limit=$1
rounds=$2
yardstickRounds=${YARDSTICK_ROUNDS:-$rounds}
build=$(realpath "${3:-build}")
yardstick=$build/benchmarks/records_yardstick
cli=$build/src/cli/collatz-cli
share=$build/benchmarks/records_sieve_share
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A walls memories
# measure NAME COMMAND...: one search, its records kept as NAME.txt
measure() {
  local name=$1 wall memory
  shift
  /usr/bin/time -f '%e %M' -o time.txt "$@" >"$name.txt" 2>/dev/null
  read -r wall memory <time.txt
  walls[$name]+="$wall "
  memories[$name]=$memory
  echo "$name: $wall s, $((memory / 1024)) MB (load $(cut -d' ' -f1 /proc/loadavg))"
}
runners=(yardstick cores one)
for round in $(seq "$rounds"); do
  # Each round starts with another of the three, so none always runs in another's wake.
  for i in 0 1 2; do
    case ${runners[$(((i + round) % 3))]} in
      yardstick) [ "$round" -gt "$yardstickRounds" ] || measure yardstick "$yardstick" "$limit" ;;
      cores) measure cores "$cli" --records -q "$limit" ;;
      one) measure one "$cli" --records -q --threads 1 "$limit" ;;
    esac
  done
done

for name in cores one; do
  if [ -f yardstick.txt ] && ! cmp -s "$name.txt" yardstick.txt; then
    echo "$name found other records than the yardstick" >&2
    exit 1
  fi
done
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
for name in yardstick cores one; do
  m=$(echo "${walls[$name]}" | median)
  declare "median_$name=$m"
  printf '%-9s wall seconds: %s median %s  %.1f M numbers/s  peak memory %d MB\n' "$name" \
    "${walls[$name]}" "$m" "$(echo "$limit / $m / 1000000" | bc -l)" $((memories[$name] / 1024))
done
printf 'yardstick / every core: %.2f\n' "$(echo "$median_yardstick / $median_cores" | bc -l)"
printf 'yardstick / one thread: %.2f\n' "$(echo "$median_yardstick / $median_one" | bc -l)"
printf 'one thread / every core: %.2f\n' "$(echo "$median_one / $median_cores" | bc -l)"
"$share" "$limit"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
