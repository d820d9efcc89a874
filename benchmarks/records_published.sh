#!/usr/bin/env bash
# The slow check of the records search: collatz-cli --records up to LIMIT
# (2^36 = 68719476736 by default) against the published records, with the
# wall time and peak memory of the search and the machine's load.
# usage: records_published.sh [LIMIT] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:-68719476736}
build=$(realpath "${2:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

awk -F'\t' -v limit="$limit" 'NR > 1 && (length($2) < length(limit) || (length($2) == length(limit) && $2 <= limit)) {
  printf "%s\t%s\t%s\t%s\r\n", $1, $2, $3, $4 }' data/published.tsv >"$scratch/expected.txt"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/time -f 'wall %e s, user %U s, peak memory %M KB' \
  "$build/src/cli/collatz-cli" --records -q -o "$scratch/records.txt" "$limit"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if cmp -s "$scratch/records.txt" "$scratch/expected.txt"; then
  echo "the $(wc -l <"$scratch/records.txt") published records up to $limit"
else
  diff "$scratch/records.txt" "$scratch/expected.txt" | head
  exit 1
fi
