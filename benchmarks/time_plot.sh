#!/usr/bin/env bash
# Times collatz-plot's steps picture of a table of LIMIT numbers that
# collatz-cli writes into a scratch folder (deleted afterwards; 10^8 needs
# 3.2 GB), alternating the plain table with its
# gzip-compressed copy (gzip -1) when COMPRESSED=1, and prints the median wall time, the lines a
# second and the peak memory of each over ROUNDS runs.
# usage: time_plot.sh LIMIT ROUNDS COLLATZ_PLOT COLLATZ_CLI
#   benchmarks/time_plot.sh 10000000 5 build/src/plot/collatz-plot build/src/cli/collatz-cli
#   COMPRESSED=1 benchmarks/time_plot.sh 10000000 5 build/src/plot/collatz-plot build/src/cli/collatz-cli
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: time_plot.sh LIMIT ROUNDS COLLATZ_PLOT COLLATZ_CLI" >&2; exit 2; }
limit=$1
rounds=$2
plot=$(realpath "$3")
cli=$(realpath "$4")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/time-plot.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

"$cli" -q -o table.txt "$limit"
inputs=(table.txt)
if [ "${COMPRESSED:-0}" = 1 ]; then
  gzip -1 -k table.txt
  inputs+=(table.txt.gz)
fi
echo "table of $limit lines: $(du -h table.txt | cut -f1)"

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

declare -A walls memories
for ((round = 0; round < rounds; round++)); do
  for input in "${inputs[@]}"; do
    /usr/bin/time -f '%e %M' -o times.txt "$plot" steps -q "$input" -o picture.png
    read -r wall memory <times.txt
    walls[$input]+="$wall "
    memories[$input]+="$memory "
  done
done
for input in "${inputs[@]}"; do
  wall=$(tr ' ' '\n' <<<"${walls[$input]}" | grep . | median)
  memory=$(tr ' ' '\n' <<<"${memories[$input]}" | grep . | sort -g | tail -n 1)
  printf '%-13s wall seconds: %s  median %s  %.1f M lines/s  peak memory %d MB\n' "$input" \
    "${walls[$input]% }" "$wall" "$(echo "$limit / $wall / 1000000" | bc -l)" $((memory / 1024))
done
