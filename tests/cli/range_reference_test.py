#!/usr/bin/env python3
"""collatz-cli's ranges against exact integer arithmetic: Python's integers
have no width, so each line here is right whatever its peak. Around the
window's cap, around 2^32, near 2^60, where some peaks pass 2^64, and the
last numbers below 2^63, where peaks pass 2^90.
usage: range_reference_test.py [--quick] CLI [RUNNER...]
--quick checks only the ranges whose peaks pass 2^64, for a slow runner such as
Wine."""

import os
import subprocess
import sys
import tempfile

RANGES = [
    ("around the window's cap", 134217700, 134217760),
    ("around 2^32", 2**32 - 100, 2**32 + 100),
    ("from 2^60, a quarter of the peaks past 2^64", 2**60, 2**60 + 200),
    ("the last numbers below 2^63", 2**63 - 300, 2**63 - 1),
]
QUICK = ["from 2^60, a quarter of the peaks past 2^64", "the last numbers below 2^63"]


def line(n):
    x, peak, steps = n, n, 0
    while x != 1:
        x = 3 * x + 1 if x & 1 else x >> 1
        peak = max(peak, x)
        steps += 1
    return b"%d\t%d\t%d\r\n" % (n, peak, steps)


def main(arguments):
    quick = arguments[:1] == ["--quick"]
    if quick:
        arguments = arguments[1:]
    cli, runner = os.path.abspath(arguments[0]), arguments[1:]
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for name, first, last in RANGES:
            if quick and name not in QUICK:
                continue
            expected = b"".join(line(n) for n in range(first, last + 1))
            run = subprocess.run([*runner, cli, "--from", str(first), "-o", "range.txt", str(last)],
                                 cwd=scratch, capture_output=True, timeout=120)
            with open(os.path.join(scratch, "range.txt"), "rb") as f:
                written = f.read()
            if run.returncode != 0 or written != expected:
                failures += 1
                got, wanted = written.splitlines(), expected.splitlines()
                first_wrong = next((i for i, (a, b) in enumerate(zip(got, wanted)) if a != b),
                                   min(len(got), len(wanted)))
                print("FAIL: %s (%d..%d): status %d, %s; first difference at line %d: %r, wanted %r"
                      % (name, first, last, run.returncode, run.stderr.decode(errors="replace"),
                         first_wrong + 1, got[first_wrong:first_wrong + 1],
                         wanted[first_wrong:first_wrong + 1]))
            else:
                print("ok: %s (%d..%d)" % (name, first, last))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
