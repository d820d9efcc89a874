#!/usr/bin/env bash
# The README's run command configures the tool on a system that has only the
# tool's own packages: here the test packages are hidden from CMake, which
# must then leave the tests and benchmarks out, and not fail.
#   tool_alone_configures_test.sh SOURCE_DIR [CMAKE ARGUMENTS...]
set -euo pipefail
source=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S "$source" -B "$scratch" "$@" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch.log" 2>&1 \
  || { cat "$scratch.log" >&2; rm -f "$scratch.log"; echo "configure failed" >&2; exit 1; }
rm -f "$scratch.log"
grep -qx 'BUILD_TESTING:BOOL=OFF' "$scratch/CMakeCache.txt" || { echo "tests left in" >&2; exit 1; }
grep -qx 'COLLATZ_BUILD_BENCHMARKS:BOOL=OFF' "$scratch/CMakeCache.txt" \
  || { echo "benchmarks left in" >&2; exit 1; }
