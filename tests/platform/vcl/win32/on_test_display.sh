#!/usr/bin/env bash
# Runs a command on the tests' X server when test_display.sh has started one:
#   on_test_display.sh STATE_FILE COMMAND...
state=$1
shift
if [ -f "$state" ]; then
  read -r display _ < "$state"
  export DISPLAY=$display
fi
exec "$@"
