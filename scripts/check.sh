#!/usr/bin/env bash
# Builds everything and runs every check: the test suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, a bounded fuzzing run of the limit text, the
# package and desktop-file checks, the test suite of the release build, and finally the
# Windows build with its tests under Wine and its packages.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

section() { printf '\n=== %s (%s)\n' "$1" "$(date +%T)"; }

section "release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCOLLATZ_BUILD_BENCHMARKS=ON
cmake --build build -j"$jobs"

section "sanitized build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCOLLATZ_SANITIZE=ON -DBUILD_TESTING=ON \
  -DCOLLATZ_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure --timeout 300 -j"$jobs"

section "fuzzing the limit text"
scripts/fuzz.sh "${COLLATZ_FUZZ_SECONDS:-60}"

section "package and desktop integration"
scripts/package-check.sh

section "release tests"
ctest --test-dir build --output-on-failure --timeout 300 -j"$jobs"

section "Windows build, tests under Wine and packages"
scripts/build-windows.sh
