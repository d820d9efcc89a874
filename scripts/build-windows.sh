#!/usr/bin/env bash
# Cross-builds the native Windows programs with mingw-w64 in build-windows/,
# runs their tests under Wine and makes the packages there: a ZIP and, where
# makensis is installed, an installer. Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows
jobs=$(nproc)

timings=()
timed() {
  local name=$1 start=$SECONDS
  shift
  printf '\n--- %s\n' "$name"
  "$@"
  timings+=("$(printf '%-10s %4d s' "$name" $((SECONDS - start)))")
}

timed configure cmake -S . -B "$build" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=ON
timed build cmake --build "$build" -j"$jobs"
timed test ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$jobs"
timed package cpack --config "$build/CPackConfig.cmake" -B "$build"

printf '\n--- timings\n'
printf '%s\n' "${timings[@]}"
