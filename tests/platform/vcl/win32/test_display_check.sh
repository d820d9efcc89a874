#!/usr/bin/env bash
# A test display whose window manager never comes up must refuse to start:
# the tests would otherwise run on a bare server, slowly and against another
# desktop than users see. Here "openbox" ends at once.
#   test_display_check.sh TEST_DISPLAY_SCRIPT
set -euo pipefail
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#!/bin/sh\nexit 0\n' > "$scratch/openbox"
chmod +x "$scratch/openbox"

if PATH=$scratch:$PATH "$script" start "$scratch/state" 2>"$scratch/errors"; then
  echo "the display started without a window manager" >&2
  "$script" stop "$scratch/state"
  exit 1
fi
grep -q "openbox did not manage" "$scratch/errors" || { cat "$scratch/errors" >&2; exit 1; }
[ ! -e "$scratch/state" ] || { echo "a state file was left behind" >&2; exit 1; }
