#!/usr/bin/env bash
# A whole session of the real windows, from start-up to exit, checked for
# leaks and invalid memory accesses: the limit "abc" and a limit too big (the
# message window both times), the About window, a run of 1000, then the main
# window closed. A leak that nothing points to any more ("definitely lost"), or
# any invalid read, write or free, fails the check.
#
# It runs under Valgrind; a session binary built with the sanitizers runs bare
# instead, and LeakSanitizer checks it at exit. The binary is tests/windows/qt/
# scripted_session; without an argument it is built in $BUILD_DIR (default
# "build", configured as Release if it is not there yet).
#
# usage: scripts/leak-check.sh [SESSION_BINARY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -ge 1 ]; then
  session=$(realpath "$1")
else
  build_dir=${BUILD_DIR:-$root/build}
  [ -f "$build_dir/CMakeCache.txt" ] || cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build_dir" -j"$(nproc)" --target scripted_session
  session=$build_dir/tests/windows/qt/scripted_session
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # the session writes its results.txt here

steps=(compute=abc compute=134217727 help compute=1000)
expected='compute abc; message "Enter valid number"; caption 3x+1
compute 134217727; message "Too big number"; caption 3x+1
help: About shown, then hidden
compute 1000; caption 3x+1
closed'

export QT_QPA_PLATFORM=offscreen
start=$(date +%s%N)
# grep reads all of ldd's output: with -q it could stop early and fail the pipe.
if ldd "$session" | grep libasan >/dev/null; then
  checker="LeakSanitizer"
  ASAN_OPTIONS=detect_leaks=1 "$session" "${steps[@]}" >transcript || status=$?
else
  command -v valgrind >/dev/null || { echo "leak-check: valgrind is missing" >&2; exit 1; }
  checker="Valgrind"
  valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
    --show-leak-kinds=definite,possible \
    "$session" "${steps[@]}" >transcript || status=$?
fi
milliseconds=$(( ($(date +%s%N) - start) / 1000000 ))

status=${status:-0}
if [ "$status" -ne 0 ]; then
  echo "leak-check: $checker found errors or leaks (exit status $status)" >&2
  exit 1
fi
if [ "$(cat transcript)" != "$expected" ]; then
  echo "leak-check: the session went otherwise than scripted:" >&2
  diff <(echo "$expected") transcript >&2 || true
  exit 1
fi
lines=$(wc -l <results.txt)
if [ "$lines" -ne 1000 ]; then
  echo "leak-check: results.txt has $lines lines instead of 1000" >&2
  exit 1
fi
printf 'leak-check: no leaks and no invalid accesses under %s (%d ms)\n' "$checker" "$milliseconds"
