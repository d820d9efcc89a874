#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build's own, so that
# tests leave the user's ~/.wine alone:
#   wine-emulator.sh WINE PREFIX [PROGRAM [ARGS...]]
# The prefix is made on first use, quietly and without a display; without a
# program the script only makes it. Parallel runs wait for the one that does.
set -euo pipefail
wine=$1
export WINEPREFIX=$2
shift 2
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver

export WINEDEBUG=-all
# No prompts to download Mono or Gecko, and no menu entries or file
# associations written into the host's desktop; a test's own overrides after them.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# Wine's processes outlive the commands below; each is started without the
# lock's descriptor, or it would go on holding the lock.
make_prefix() {
  # A 64-bit-only Wine reports its missing 32-bit half here and goes on.
  "$wine" wineboot --init >"$WINEPREFIX.log" 2>&1 9>&-
  # The registry reaches the disk when the server ends.
  "$wineserver" --wait 9>&-
  # Wine links Documents, Desktop and the like to the user's home; here they
  # become folders of the prefix's own, so that no program under test writes there.
  find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l \
    -exec rm {} \; -exec mkdir {} \;
}

# Wine's services start with its server and take seconds, and whichever
# program starts them hands them its output, which they then hold open until
# the server ends: a test would wait for that. So the server is started here,
# kept a while after each program to serve the next one at once, and its
# services are started by a program whose output goes nowhere.
start_server() {
  local status=0
  "$wineserver" --persistent=30 </dev/null >/dev/null 2>&1 9>&- || status=$?
  case $status in
    0) "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- ;;
    2) ;;  # this prefix has its server already
    *) return "$status" ;;
  esac
}

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || make_prefix
  [ $# -eq 0 ] || start_server
) 9>"$WINEPREFIX.lock"
[ $# -gt 0 ] || exit 0

# Wine's C runtime ends each line it writes to a pipe with CR LF, and CMake's
# GoogleTest discovery would keep the CR in every test name.
for arg in "$@"; do
  if [ "$arg" = --gtest_list_tests ]; then
    "$wine" "$@" | tr -d '\r'
    exit "${PIPESTATUS[0]}"
  fi
done
exec "$wine" "$@"
