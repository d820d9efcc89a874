#!/usr/bin/env bash
# Makes the README's three pictures from the tool's own outputs, with the
# programs of a build: the steps of 1 .. 10^7 (collatz-cli 10000000), the
# records to 2^36 and the path of 27.
#
# The records search to 2^36 takes two to five minutes on two cores (132 s
# quiet, 290 s among other builds), so its file is kept in
# tests/plot/records-to-2-36.txt; --search makes it again with collatz-cli
# --records and checks it against the kept one first.
#
# usage: scripts/plots.sh [--search] [BUILD [FOLDER]]
#   BUILD: the build folder (build), FOLDER: where the pictures go (docs)
set -euo pipefail
cd "$(dirname "$0")/.."
search=0
if [ "${1-}" = --search ]; then
  search=1
  shift
fi
build=${1:-build}
folder=${2:-docs}
cli=$build/src/cli/collatz-cli
plot=$build/src/plot/collatz-plot
keptRecords=tests/plot/records-to-2-36.txt
for program in "$cli" "$plot"; do
  [ -x "$program" ] || { echo "plots: no $program; build it first" >&2; exit 1; }
done
mkdir -p "$folder"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== the steps of 1 .. 10,000,000"
"$cli" -q -o "$scratch/results.txt" 10000000
"$plot" steps -q "$scratch/results.txt" -o "$folder/plot-steps.png"

echo "== the records to 2^36"
records=$keptRecords
if [ "$search" = 1 ]; then
  records=$scratch/records.txt
  "$cli" --records -q -o "$records" 68719476736
  cmp "$records" "$keptRecords" || { echo "plots: the search to 2^36 found other records than $keptRecords" >&2; exit 1; }
fi
"$plot" records "$records" -o "$folder/plot-records.png" -t "Records of 3x+1 to 2^36"

echo "== the path of 27"
"$cli" --path 27 -o "$scratch/path27.txt"
"$plot" path "$scratch/path27.txt" -o "$folder/plot-path27.png"

ls -l "$folder"/plot-steps.png "$folder"/plot-records.png "$folder"/plot-path27.png
