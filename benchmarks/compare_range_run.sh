#!/usr/bin/env bash
# Lines past the window's cap against lines below it: alternates
# `collatz-cli --from FIRST FIRST+LIMIT` with `collatz-cli LIMIT` through
# compare_runs.sh and prints their median times, and the lines and bytes a
# second each of them writes.
# usage: benchmarks/compare_range_run.sh [CLI [LIMIT [ROUNDS [FIRST]]]]
#   defaults: build/src/cli/collatz-cli 10000000 7 1000000000
set -euo pipefail
cli=$(realpath "${1:-build/src/cli/collatz-cli}")
limit=${2:-10000000}
rounds=${3:-7}
first=${4:-1000000000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# compare_runs.sh hands each driver the limit alone.
cat > "$scratch/range_past_the_cap" <<DRIVER
#!/usr/bin/env bash
exec "$cli" --from $first \$(($first + \$1))
DRIVER
chmod +x "$scratch/range_past_the_cap"

report=$("$(dirname "$0")/compare_runs.sh" "$limit" "$rounds" "$scratch/range_past_the_cap" "$cli")
echo "$report"
rangeWall=$(sed -n 's/^range_past_the_cap wall seconds: .* median //p' <<<"$report")
plainWall=$(sed -n 's/^collatz-cli wall seconds: .* median //p' <<<"$report")
(cd "$scratch" && "$cli" -o range.txt --from "$first" $((first + limit)) && "$cli" -o plain.txt "$limit")
rangeBytes=$(stat -c %s "$scratch/range.txt")
plainBytes=$(stat -c %s "$scratch/plain.txt")
awk -v rw="$rangeWall" -v pw="$plainWall" -v rl=$((limit + 1)) -v pl="$limit" \
    -v rb="$rangeBytes" -v pb="$plainBytes" 'BEGIN {
  printf "past the cap: %.2f M lines/s, %.0f MB/s\n", rl / rw / 1e6, rb / rw / 1e6
  printf "below the cap: %.2f M lines/s, %.0f MB/s\n", pl / pw / 1e6, pb / pw / 1e6
  printf "lines a second, past the cap over below it: %.3f\n", (rl / rw) / (pl / pw)
}'
