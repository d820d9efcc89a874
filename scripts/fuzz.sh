#!/usr/bin/env bash
# Builds the limit-text fuzzer with clang and runs it for a bounded time.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
# The seed corpus is copied into a scratch directory inside build-fuzz, so the
# inputs libFuzzer discovers never land in fuzz/corpus.
set -euo pipefail

seconds="${1:-60}"
cd "$(dirname "$0")/.."

build_dir=build-fuzz
work_corpus="$build_dir/corpus-work"
log="$build_dir/limit_text_fuzzer.log"

cmake -S fuzz -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build_dir" -j2

rm -rf "$work_corpus"
mkdir -p "$work_corpus"
cp fuzz/corpus/* "$work_corpus"/

status=0
"$build_dir/limit_text_fuzzer" "$work_corpus" \
    -dict=fuzz/limit_text.dict \
    -max_total_time="$seconds" \
    -print_final_stats=1 \
    -artifact_prefix="$build_dir/" \
    2>&1 | tee "$log" || status=$?

echo "----"
grep -E '^(Done [0-9]+ runs in [0-9]+ second|MISMATCH|==[0-9]+==ERROR)' "$log" || true
exit "$status"
