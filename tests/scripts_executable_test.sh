#!/usr/bin/env bash
# check.sh and the tests start these scripts directly: one that lost its
# execute bit must be found here, by name, rather than fail a check later.
# Scripts without a "#!" line are sourced, not started.
#   scripts_executable_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
while IFS= read -r -d '' script; do
  if [ "$(head -c 2 "$script")" = '#!' ] && [ ! -x "$script" ]; then
    echo "not executable: $script" >&2
    status=1
  fi
done < <(find scripts benchmarks tests cmake packaging -name '*.sh' -print0)
exit "$status"
