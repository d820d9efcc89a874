#!/usr/bin/env bash
# Builds everything and runs every check: the test suite under AddressSanitizer
# and UndefinedBehaviorSanitizer (there without the MPI job under mpirun, which
# the release tests run), the command line's writer thread and the records
# search's threads (collatz-cli's and the MPI ranks') and the convergence
# check's threads sharing one sieve under ThreadSanitizer,
# a bounded fuzzing run of the limit text, the README's pictures made again (not
# compared by pixel), the package and desktop-file checks,
# the test suite of the release build, and finally the Windows build with its
# tests under Wine and its packages.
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

section "the command line's writer thread, the records search's threads (collatz-cli's and the MPI ranks', of every kind) and the convergence check's under ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLLATZ_THREAD_SANITIZER=ON \
  -DBUILD_TESTING=ON -DCOLLATZ_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j"$jobs" --target test_cli test_command_line test_records collatz-cli \
  write_reference_results test_records_device test_cli_device
ctest --test-dir build-tsan \
  -R '^(Cli|LineBlockWriter|Progress|ProgramEnd|SearchCoordinator|SearchThreads|BlockSearchTest|ConvergenceSearcherTest\.Threads|Heights/DeviceSearchTest|Faults/DeviceFaultTest|DeviceRequestTest)|^cli_' \
  --output-on-failure --timeout 300 -j"$jobs"

section "fuzzing the limit text"
scripts/fuzz.sh "${COLLATZ_FUZZ_SECONDS:-60}"

section "the README's pictures, made again from the tool's own outputs"
scripts/plots.sh build build/plots

section "package and desktop integration"
# The release build, packaged as it is: its tests and benchmarks install nothing.
scripts/package-check.sh build

section "release tests"
# Skipped quietly when its tools are missing, which would hide a regression on Wayland.
ctest --test-dir build -N -R '^wayland_test$' | grep 'Total Tests: 1' >/dev/null \
  || { echo "check: no Wayland test (sway, wtype or jq missing; run scripts/install-deps.sh)" >&2; exit 1; }
ctest --test-dir build --output-on-failure --timeout 300 -j"$jobs"

section "Windows build, tests under Wine and packages"
scripts/build-windows.sh
