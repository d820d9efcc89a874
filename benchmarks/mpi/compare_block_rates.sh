#!/usr/bin/env bash
# Alternates two builds of block_rate_at_height (say, before and after a
# change to the trajectory loop) ROUNDS times, each round starting with the
# other, and prints per height the median rate of each and their ratio.
# usage: compare_block_rates.sh PUBLISHED_TSV ROUNDS BINARY_A BINARY_B [BLOCK_SIZE [BLOCKS]]
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: compare_block_rates.sh PUBLISHED_TSV ROUNDS A B [BLOCK_SIZE [BLOCKS]]" >&2; exit 2; }
published=$1 rounds=$2 a=$3 b=$4
shift 4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then order="a b"; else order="b a"; fi
  for side in $order; do
    binary=$a; [ "$side" = b ] && binary=$b
    "$binary" "$published" "$@" | awk 'NR > 1 { print $1, $2 }' >>"$scratch/$side"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$scratch/a" "$scratch/b" <<'PY'
import statistics, sys
def rates(path):
    found = {}
    for line in open(path):
        height, rate = line.split()
        found.setdefault(height, []).append(float(rate))
    return {h: statistics.median(r) for h, r in found.items()}
a, b = rates(sys.argv[1]), rates(sys.argv[2])
print("height  median A (numbers/s/core)  median B  B/A")
for height in a:
    print("%-6s  %24.3e  %8.3e  %.3f" % (height, a[height], b[height], b[height] / a[height]))
PY
