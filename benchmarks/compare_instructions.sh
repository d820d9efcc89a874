#!/usr/bin/env bash
# Runs two drivers that each perform one whole run at LIMIT (run_limit, bare_loop)
# under callgrind in a scratch folder and prints, for each, the instructions
# executed (Ir) in total and per number with its costliest functions, then the
# ratio. The counts are deterministic, so one run of each is enough.
# usage: compare_instructions.sh LIMIT DRIVER BASELINE_DRIVER
#   compare_instructions.sh 1000000 build/benchmarks/run_limit build/benchmarks/bare_loop
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: compare_instructions.sh LIMIT DRIVER BASELINE_DRIVER" >&2; exit 2; }
limit=$1
driver=$(realpath "$2")
baseline=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Writes DRIVER's callgrind profile to OUT and prints its Ir total.
profile() {
  valgrind --tool=callgrind --callgrind-out-file="$2" "$1" "$limit" >/dev/null 2>&1
  sed -n 's/^totals: //p' "$2"
}

# The five costliest functions of a profile, in Ir per number.
breakdown() {
  callgrind_annotate "$1" | awk -v n="$limit" '
    /file:function/ { listing = 1; next }
    listing && /^ *[0-9,]+ / {
      ir = $1; gsub(",", "", ir)
      name = $0; sub(/^[^:]*:/, "", name); sub(/ \[.*$/, "", name)
      sub(/^std::enable_if<.*>::type /, "", name)  # the return type of a std::to_chars helper
      if (length(name) > 70) name = substr(name, 1, 67) "..."
      printf "    %8.1f  %s\n", ir / n, name
      if (++shown == 5) exit
    }'
}

report() {
  printf '%s: Ir %s, per number %.1f\n' "$(basename "$1")" "$2" "$(awk -v t="$2" -v n="$limit" 'BEGIN {print t / n}')"
  breakdown "$3"
}

measured=$(profile "$driver" driver.out)
base=$(profile "$baseline" baseline.out)
report "$driver" "$measured" driver.out
report "$baseline" "$base" baseline.out
awk -v m="$measured" -v b="$base" 'BEGIN {printf "ratio: %.3f\n", m / b}'
