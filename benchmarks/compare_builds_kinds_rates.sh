#!/usr/bin/env bash
# The records search's rate per kind in two builds, alternated: kinds_rate of
# BUILD and of BASELINE_BUILD over COUNT numbers from 2^H for each H of
# HEIGHTS and each list of KINDS, one thread, the published records as the
# bar, the pair run in turn over ROUNDS rounds (which build goes first
# alternating), then the median of each and their ratio. SIEVES ("SIEVE_BITS
# GLIDE_BITS") sets the tables' sizes. The load is printed first and last:
# these machines are shared.
# usage: compare_builds_kinds_rates.sh COUNT ROUNDS PUBLISHED_TSV BUILD BASELINE_BUILD [HEIGHTS] [KINDS] [SIEVES]
#   benchmarks/compare_builds_kinds_rates.sh 4294967296 5 data/published.tsv build ../base/build \
#       "40 60" "peak glide peak,glide steps" "30 32"
set -euo pipefail
[ $# -ge 5 ] || { echo "usage: compare_builds_kinds_rates.sh COUNT ROUNDS PUBLISHED_TSV BUILD BASELINE_BUILD [HEIGHTS] [KINDS] [SIEVES]" >&2; exit 2; }
count=$1
rounds=$2
published=$(realpath "$3")
drivers=("$(realpath "$4")/benchmarks/kinds_rate" "$(realpath "$5")/benchmarks/kinds_rate")
read -r -a heights <<<"${6:-40 60}"
read -r -a kinds <<<"${7:-peak glide peak,glide steps steps,peak}"
read -r -a sieves <<<"${8:-}"

rate_of() {
  local line
  line=$("$1" "$published" "$2" "$((1 << $3))" "$count" 1 "${sieves[@]}")
  sed -E 's/.* ([0-9.]+) G\/s per thread.*/\1/' <<<"$line"
}

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A rates
for round in $(seq "$rounds"); do
  for height in "${heights[@]}"; do
    for kind in "${kinds[@]}"; do
      order=(0 1)
      ((round % 2 == 0)) && order=(1 0)
      for which in "${order[@]}"; do
        rates[$which/$height/$kind]+="$(rate_of "${drivers[which]}" "$kind" "$height") "
      done
    done
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians, G numbers a second per thread (build, baseline, ratio):"
for height in "${heights[@]}"; do
  for kind in "${kinds[@]}"; do
    new=$(median "${rates[0/$height/$kind]}")
    old=$(median "${rates[1/$height/$kind]}")
    awk -v h="$height" -v k="$kind" -v a="$new" -v b="$old" \
      'BEGIN { printf "  2^%-3s %-18s %s  %s  %.3f\n", h, k, a, b, a / b }'
  done
done
