#!/usr/bin/env bash
# The glide records and the checksum of collatz-cli --records --kinds glide
# up to LIMIT against the plain one-thread search of plain_glide_records
# (to 2^32: about a minute for the plain search); prints both times and
# "same" or the difference, and fails on a difference.
# usage: compare_glide_records.sh LIMIT [BUILD_DIR]
#   benchmarks/compare_glide_records.sh 4294967296
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: compare_glide_records.sh LIMIT [BUILD_DIR]" >&2; exit 2; }
limit=$1
build=$(realpath "${2:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

/usr/bin/time -f 'plain search: %e s' "$build/benchmarks/plain_glide_records" "$limit" \
  >"$scratch/plain.txt" 2>"$scratch/plain.err"
/usr/bin/time -f 'collatz-cli: %e s' "$build/src/cli/collatz-cli" --records --kinds glide -o - "$limit" \
  >"$scratch/cli.txt" 2>"$scratch/cli.err"
cat "$scratch/plain.err" "$scratch/cli.err"
grep -c . "$scratch/cli.txt" | sed 's/$/ glide records/'
plain_sum=$(sed -n 's/^checksum //p' "$scratch/plain.err")
cli_sum=$(sed -n 's/.*; checksum \([0-9a-f]*\)$/\1/p' "$scratch/cli.err")
if cmp "$scratch/plain.txt" "$scratch/cli.txt" && [ "$plain_sum" = "$cli_sum" ]; then
  echo "same records and checksum $cli_sum"
else
  echo "DIFFERENT: checksums $plain_sum (plain) and $cli_sum" >&2
  exit 1
fi
