#!/usr/bin/env bash
# The Windows program's cost under Wine: alternates a whole run at LIMIT
# through the real main window of the Windows build under Wine
# (window_run_timing_win32.exe: from the click on Compute until the caption is
# back to "3x+1") with run_limit.exe, the same run without a window, under
# Wine, and prints each one's median wall time and their ratio
# (compare_runs.sh): the windows' and the pump's share. Then run_limit.exe
# under Wine against run_limit on Linux, which tells Wine's and the compiler's
# share (file writes through Wine, mingw-w64's code); then one window run with
# Help clicked every 100 ms, for how the pump spaced its passes, their share
# of the run and how soon the About window came; and last the message pump's
# cost per call under Wine with nothing pending.
# usage: benchmarks/compare_wine_run.sh [WINDOWS_BUILD [LINUX_BUILD [ROUNDS [LIMIT]]]]
#   defaults: build-windows build 5 10000000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windowsBuild=$(realpath "${1:-build-windows}")
linuxBuild=$(realpath "${2:-build}")
rounds=${3:-5}
limit=${4:-10000000}
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
prefix=$windowsBuild/wine-prefix-bench

scratch=$(mktemp -d)
cleanup() {
  WINEPREFIX=$prefix "$(dirname "$(readlink -f "$wine")")/wineserver" -k 2>/dev/null || true
  "$root/tests/platform/vcl/win32/test_display.sh" stop "$scratch/display"
  rm -rf "$scratch"
}
trap cleanup EXIT
"$root/tests/platform/vcl/win32/test_display.sh" start "$scratch/display" "$wine" "$prefix"
read -r display _ < "$scratch/display"

# Runs a Windows program of the build under Wine on that display, its CR LF
# line ends made plain.
underWine() {
  DISPLAY=$display "$root/cmake/wine-emulator.sh" "$wine" "$prefix" "$@" | tr -d '\r'
}
# A driver for compare_runs.sh: the Windows program NAME under Wine.
wrapUnderWine() {
  local program=$1 name=$2
  cat > "$scratch/$name" <<DRIVER
#!/usr/bin/env bash
DISPLAY=$display "$root/cmake/wine-emulator.sh" "$wine" "$prefix" "$program" "\$@" | tr -d '\r'
DRIVER
  chmod +x "$scratch/$name"
  echo "$scratch/$name"
}
windowRun=$(wrapUnderWine "$windowsBuild/benchmarks/win32/window_run_timing_win32.exe" window_run_under_wine)
bareRun=$(wrapUnderWine "$windowsBuild/benchmarks/run_limit.exe" run_limit_exe_under_wine)
# Wine's server and services start before the first timed run.
"$windowRun" 10 >/dev/null

echo "--- the window's run under Wine against run_limit.exe under Wine"
"$root/benchmarks/compare_runs.sh" "$limit" "$rounds" "$windowRun" "$bareRun"
echo "--- run_limit.exe under Wine against Linux"
"$root/benchmarks/compare_runs.sh" "$limit" "$rounds" "$bareRun" "$linuxBuild/benchmarks/run_limit"
echo "--- one window run under Wine, Help clicked every 100 ms"
(cd "$scratch" && "$windowRun" "$limit" --help-latency)
echo "--- the message pump under Wine"
underWine "$windowsBuild/benchmarks/win32/pump_pass_cost.exe"
