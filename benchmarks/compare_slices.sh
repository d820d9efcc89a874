#!/usr/bin/env bash
# Alternates two collatz-cli --records slices of the same COUNT numbers from
# FIRST on: one from the published list (the bar holds the highest peak below
# FIRST, so the peak sieve drops nearly every number that falls below itself)
# and one from the steps records alone, as an OEIS b-file of A006877 lists
# them (the bar's peak is far lower, and more numbers are followed to their
# end). Prints each one's median wall and user time, numbers per second of
# wall time, and the ratios; checks that the steps lines agree. The machine's
# load is printed first and last: measure on a quiet one.
# usage: compare_slices.sh FIRST COUNT ROUNDS PUBLISHED_TSV [BUILD_DIR]
#   benchmarks/compare_slices.sh 1099511627776 268435456 5 data/published.tsv
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: compare_slices.sh FIRST COUNT ROUNDS PUBLISHED_TSV [BUILD_DIR]" >&2; exit 2; }
first=$1
count=$2
rounds=$3
published=$(realpath "$4")
cli=$(realpath "${5:-build}")/src/cli/collatz-cli
last=$((first + count - 1))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
awk -F'\t' '$1 == "steps" { print ++i, $2 }' "$published" >b006877.txt

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A walls users
measure() {
  local name=$1 known=$2 wall user
  /usr/bin/time -f '%e %U' -o time.txt "$cli" --records -q --from "$first" --known "$known" \
    -o "$name.txt" "$last"
  read -r wall user <time.txt
  walls[$name]+="$wall "
  users[$name]+="$user "
  echo "$name: $wall s wall, $user s user"
}
for round in $(seq "$rounds"); do
  if ((round % 2)); then order=(published steps-only); else order=(steps-only published); fi
  for name in "${order[@]}"; do
    if [ "$name" = published ]; then measure "$name" "$published"; else measure "$name" b006877.txt; fi
  done
done
cmp <(grep ^steps published.txt) <(grep ^steps steps-only.txt) || { echo "the steps lines differ" >&2; exit 1; }

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for name in published steps-only; do
  wall=$(median "${walls[$name]}")
  user=$(median "${users[$name]}")
  echo "$name: median $wall s wall, $user s user, $(awk -v c="$count" -v w="$wall" 'BEGIN { printf "%.3g", c / w }') numbers/s"
done
awk -v a="$(median "${walls[steps-only]}")" -v b="$(median "${walls[published]}")" \
    -v c="$(median "${users[steps-only]}")" -v d="$(median "${users[published]}")" \
    'BEGIN { printf "steps-only / published: %.2f wall, %.2f user\n", a / b, c / d }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
