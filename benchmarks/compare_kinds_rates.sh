#!/usr/bin/env bash
# The records search's rate per kind at the heights the frontier works at:
# kinds_rate over COUNT numbers from 2^H for each H of HEIGHTS and each list
# of KINDS, one thread, the published records as the bar; every pair
# alternated over ROUNDS rounds (the order reversed every other round), then
# the median rate (numbers a second per thread, the tables' build apart) of
# each. SIEVES ("SIEVE_BITS GLIDE_BITS") sets the tables' sizes, for the rate
# of a long search over short slices. The load is printed first and last:
# these machines are shared.
# usage: compare_kinds_rates.sh COUNT ROUNDS PUBLISHED_TSV [BUILD_DIR] [HEIGHTS] [KINDS] [SIEVES]
#   benchmarks/compare_kinds_rates.sh 4294967296 3 data/published.tsv build \
#       "32 40 48 60" "peak glide peak,glide" "14 28"
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: compare_kinds_rates.sh COUNT ROUNDS PUBLISHED_TSV [BUILD_DIR] [HEIGHTS] [KINDS]" >&2; exit 2; }
count=$1
rounds=$2
published=$(realpath "$3")
driver=$(realpath "${4:-build}")/benchmarks/kinds_rate
read -r -a heights <<<"${5:-32 40 48 60}"
read -r -a kinds <<<"${6:-peak glide peak,glide steps steps,peak}"
read -r -a sieves <<<"${7:-}"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A rates
pairs=()
for height in "${heights[@]}"; do
  for kind in "${kinds[@]}"; do pairs+=("$height/$kind"); done
done
for round in $(seq "$rounds"); do
  order=("${pairs[@]}")
  if ((round % 2 == 0)); then
    order=()
    for ((i = ${#pairs[@]} - 1; i >= 0; i--)); do order+=("${pairs[i]}"); done
  fi
  for pair in "${order[@]}"; do
    height=${pair%%/*}
    kind=${pair#*/}
    line=$("$driver" "$published" "$kind" "$((1 << height))" "$count" 1 "${sieves[@]}")
    echo "2^$height $line"
    rate=$(sed -E 's/.* ([0-9.]+) G\/s per thread.*/\1/' <<<"$line")
    rates[$pair]+="$rate "
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians, G numbers a second per thread:"
for pair in "${pairs[@]}"; do
  median=$(tr ' ' '\n' <<<"${rates[$pair]}" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  printf '  2^%-3s %-18s %s\n' "${pair%%/*}" "${pair#*/}" "$median"
done
