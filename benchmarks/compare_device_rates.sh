#!/usr/bin/env bash
# The records search on an OpenCL device against the CPU's threads, per
# CPU-second (user + system, the OpenCL driver's threads included), in turn
# over ROUNDS rounds (which goes first alternating): device_rate over COUNT
# numbers from 2^HEIGHT with KINDS and the 2^GLIDE_BITS glide sieve, the
# published records as the bar; then the median of each and their ratio.
# The load is printed first and last: these machines are shared.
# usage: compare_device_rates.sh BUILD PUBLISHED_TSV [COUNT] [ROUNDS] [HEIGHT] [KINDS] [GLIDE_BITS] [DEVICE] [THREADS]
#   benchmarks/compare_device_rates.sh build data/published.tsv 4294967296 5 60 peak,glide 24 opencl 2
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: compare_device_rates.sh BUILD PUBLISHED_TSV [COUNT] [ROUNDS] [HEIGHT] [KINDS] [GLIDE_BITS] [DEVICE] [THREADS]" >&2; exit 2; }
driver="$(realpath "$1")/benchmarks/device_rate"
published=$(realpath "$2")
count=${3:-4294967296}
rounds=${4:-5}
height=${5:-60}
kinds=${6:-peak,glide}
glideBits=${7:-24}
device=${8:-opencl}
threads=${9:-$(nproc)}
first=$(python3 -c "print(2 ** $height)")

rate_of() {
  local line
  line=$("$driver" "$published" "$kinds" "$first" "$count" "$glideBits" "$1" "$2")
  echo "  $line" >&2
  sed -E 's/.* ([0-9.]+) G\/cpu-s.*/\1/' <<<"$line"
}

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
deviceRates=""
cpuRates=""
for round in $(seq "$rounds"); do
  if ((round % 2 == 1)); then
    deviceRates+="$(rate_of "$device" 0) "
    cpuRates+="$(rate_of cpu "$threads") "
  else
    cpuRates+="$(rate_of cpu "$threads") "
    deviceRates+="$(rate_of "$device" 0) "
  fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
dev=$(median "$deviceRates")
cpu=$(median "$cpuRates")
awk -v h="$height" -v k="$kinds" -v g="$glideBits" -v d="$dev" -v c="$cpu" -v n="$device" -v t="$threads" \
  'BEGIN { printf "medians at 2^%s, %s, glide sieve 2^%s, G numbers per CPU-second: %s alone %s, %s CPU threads %s, ratio %.3f\n", h, k, g, n, d, t, c, d / c }'
