#!/usr/bin/env bash
# What collatz-cli's progress line costs a run: alternates runs at LIMIT with
# the standard error on a pseudo-terminal, once drawing the line and once
# with --quiet, both through script(1), and prints compare_runs.sh's medians.
# usage: compare_progress_cost.sh LIMIT ROUNDS COLLATZ_CLI
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: compare_progress_cost.sh LIMIT ROUNDS COLLATZ_CLI" >&2; exit 2; }
cli=$(realpath "$3")
wrappers=$(mktemp -d)
trap 'rm -rf "$wrappers"' EXIT
for kind in drawn quiet; do
  option=$([ "$kind" = quiet ] && echo --quiet || true)
  printf '#!/bin/sh\nexec script -qec "%s %s $1" /dev/null >/dev/null\n' "$cli" "$option" \
    >"$wrappers/progress-$kind"
  chmod +x "$wrappers/progress-$kind"
done
"$(dirname "$0")/compare_runs.sh" "$1" "$2" "$wrappers/progress-drawn" "$wrappers/progress-quiet"
