#!/usr/bin/env bash
# Alternates two commands running block_rate_at_height (say, the builds before
# and after a change to the trajectory loop, each with its own arguments)
# ROUNDS times, each round starting with the other, and prints per height the
# median rate of each and their ratio.
# usage: compare_block_rates.sh ROUNDS "A [ARGS]" "B [ARGS]"
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: compare_block_rates.sh ROUNDS \"A [ARGS]\" \"B [ARGS]\"" >&2; exit 2; }
rounds=$1 a=$2 b=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then order="a b"; else order="b a"; fi
  for side in $order; do
    command=$a; [ "$side" = b ] && command=$b
    # Word-split on purpose: the command and its arguments.
    # shellcheck disable=SC2086
    $command | awk '$1 ~ /^2\^/ { print $1, $2, $3 }' >>"$scratch/$side"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$scratch/a" "$scratch/b" <<'PY'
import statistics, sys
def rates(path):
    found = {}
    for line in open(path):
        height, rate, share = line.split()
        found.setdefault(height, ([], share))[0].append(float(rate))
    return {h: (statistics.median(r), share) for h, (r, share) in found.items()}
a, b = rates(sys.argv[1]), rates(sys.argv[2])
print("height  median A (numbers/s/core)  followed A  median B  followed B  B/A")
for height in a:
    print("%-6s  %24.3e  %10s  %8.3e  %10s  %.3f" % (height, a[height][0], a[height][1],
                                                   b[height][0], b[height][1], b[height][0] / a[height][0]))
PY
