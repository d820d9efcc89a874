#!/usr/bin/env python3
"""A range near 2^100 against one near 2^60: alternates
`collatz-cli --from A A+COUNT-1 -o FILE` at both heights ROUNDS times (each
round starting with the other height) and prints each height's median time
per line and the ratio of the medians.
usage: compare_range_heights.py [CLI [COUNT [ROUNDS]]]
  defaults: build/src/cli/collatz-cli 2000000 7"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HEIGHTS = [("2^60", 2**60), ("2^100", 2**100)]


def main(arguments):
    cli = os.path.abspath(arguments[0] if arguments else "build/src/cli/collatz-cli")
    count = int(arguments[1]) if len(arguments) > 1 else 2000000
    rounds = int(arguments[2]) if len(arguments) > 2 else 7
    with open("/proc/loadavg") as f:
        print("load before:", " ".join(f.read().split()[:3]))
    seconds = {name: [] for name, _ in HEIGHTS}
    with tempfile.TemporaryDirectory() as scratch:
        for round_number in range(rounds):
            order = HEIGHTS if round_number % 2 == 0 else HEIGHTS[::-1]
            for name, first in order:
                start = time.perf_counter()
                subprocess.run([cli, "-q", "--from", str(first), "-o", "range.txt",
                                str(first + count - 1)], cwd=scratch, check=True)
                seconds[name].append(time.perf_counter() - start)
    with open("/proc/loadavg") as f:
        print("load after:", " ".join(f.read().split()[:3]))
    medians = {name: statistics.median(times) / count * 1e9 for name, times in seconds.items()}
    for name, _ in HEIGHTS:
        print("near %-5s  median %.1f ns a line  (runs: %s s)" % (
            name, medians[name], " ".join("%.3f" % t for t in seconds[name])))
    print("2^100 over 2^60, time per line: %.2f" % (medians["2^100"] / medians["2^60"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
