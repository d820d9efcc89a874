#!/usr/bin/env bash
# The records library's folders include only those below them, and nothing
# of the programs above the library: the layering src/records/README.md maps.
# usage: layers_test.sh SRC_RECORDS_DIR
set -uo pipefail
cd "$1" || exit 2
order=(values lines residues steps convergence blocks engine files device opencl)
failures=0
for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[i]}
  allowed=" ${order[*]:0:i+1} "
  while IFS=: read -r file line text; do
    used=$(sed -E 's|#include "records/([a-z_]+)/.*|\1|' <<<"$text")
    case $allowed in
      *" $used "*) ;;
      *) echo "FAIL: $folder/$file:$line includes records/$used/, above $folder"; failures=$((failures + 1)) ;;
    esac
  done < <(cd "$folder" && grep -rHn '^#include "records/' -- *)
  if grep -rn '^#include "\(cli\|command_line\|mpi\|plot\|windows\)/' -- "$folder"; then
    echo "FAIL: $folder includes a program's folder"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every folder includes only those below it"
exit $((failures > 0))
