#!/usr/bin/env python3
"""collatz-cli's ranges and paths against exact integer arithmetic: Python's
integers have no width, so each line here is right whatever its size. Ranges
around the window's cap, around 2^32, near 2^60, where some peaks pass 2^64,
the last numbers below 2^63, where peaks pass 2^90, across 2^64, near 2^100,
and the last numbers below 2^128, where most peaks pass 2^128; paths of
numbers below 2^64, past 2^128 and of a thousand digits; and the numbers
either refuses.
usage: range_reference_test.py [--quick] CLI [RUNNER...]
--quick checks only the ranges whose peaks pass 2^64 and the paths past
2^128, for a slow runner such as Wine."""

import os
import subprocess
import sys
import tempfile

RANGES = [
    ("around the window's cap", 134217700, 134217760),
    ("around 2^32", 2**32 - 100, 2**32 + 100),
    ("from 2^60, a quarter of the peaks past 2^64", 2**60, 2**60 + 200),
    ("the last numbers below 2^63", 2**63 - 300, 2**63 - 1),
    ("across 2^64", 2**64 - 100, 2**64 + 100),
    ("near 2^100", 2**100 - 50, 2**100 + 150),
    ("the last numbers below 2^128, most peaks past 2^128", 2**128 - 200, 2**128 - 1),
]
QUICK = ["from 2^60, a quarter of the peaks past 2^64", "the last numbers below 2^63",
         "the last numbers below 2^128, most peaks past 2^128"]

# Each path's text as typed, and whether the quick run checks it.
PATHS = [
    ("27", False),
    ("18446744073709551615", False),  # 2^64 - 1
    ("0x" + "f" * 32, True),  # 2^128 - 1, whose values pass 2^128
    ("$1" + "0" * 40, True),  # 2^160, past 128 bits from its first value
    (str(2**1000 - 1), False),
    ("9" * 1000, False),  # a thousand digits
]

# Refused as a limit is, exit 2, nothing written: (arguments, message).
NOT_A_NUMBER = b"not a number: decimal digits, or hexadecimal ones behind $, 0x or x"
REFUSED = [
    (["--from", "1", str(2**128)],
     b"collatz-cli: LIMIT %d: must be at most 2^128 - 1\n" % 2**128),
    ([str(2**128 + 5)], b"collatz-cli: LIMIT %d: must be at most 2^128 - 1\n" % (2**128 + 5)),
    (["--from", "$1" + "0" * 32, "5"],
     b"collatz-cli: --from $1" + b"0" * 32 + b": must be at most 2^128 - 1\n"),
    (["--path", "0"], b"collatz-cli: --path 0: must be at least 1\n"),
    (["--path", "--", "-27"], b"collatz-cli: --path -27: must be at least 1\n"),
    (["--path", "27x"], b"collatz-cli: --path 27x: " + NOT_A_NUMBER + b"\n"),
    (["--path", ""], b"collatz-cli: --path '': " + NOT_A_NUMBER + b"\n"),
]


def line(n):
    x, peak, steps = n, n, 0
    while x != 1:
        x = 3 * x + 1 if x & 1 else x >> 1
        peak = max(peak, x)
        steps += 1
    return b"%d\t%d\t%d\r\n" % (n, peak, steps)


def path(n):
    values = [n]
    while values[-1] != 1:
        x = values[-1]
        values.append(3 * x + 1 if x & 1 else x >> 1)
    return b"".join(b"%d\r\n" % x for x in values)


def first_difference(written, expected):
    got, wanted = written.splitlines(), expected.splitlines()
    at = next((i for i, (a, b) in enumerate(zip(got, wanted)) if a != b), min(len(got), len(wanted)))
    return "first difference at line %d: %r, wanted %r" % (
        at + 1, got[at:at + 1], wanted[at:at + 1])


def check(name, run, written, expected):
    if run.returncode == 0 and written == expected:
        print("ok: %s" % name)
        return 0
    print("FAIL: %s: status %d, %s; %s" % (name, run.returncode, run.stderr.decode(errors="replace"),
                                          first_difference(written, expected)))
    return 1


def main(arguments):
    quick = arguments[:1] == ["--quick"]
    if quick:
        arguments = arguments[1:]
    cli, runner = os.path.abspath(arguments[0]), arguments[1:]
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        def run(*options):
            return subprocess.run([*runner, cli, *options], cwd=scratch, capture_output=True,
                                  timeout=120)

        def read(name):
            with open(os.path.join(scratch, name), "rb") as f:
                return f.read()

        for name, first, last in RANGES:
            if quick and name not in QUICK:
                continue
            expected = b"".join(line(n) for n in range(first, last + 1))
            ran = run("--from", str(first), "-o", "range.txt", str(last))
            failures += check("%s (%d..%d)" % (name, first, last), ran, read("range.txt"), expected)
        for text, in_quick in PATHS:
            if quick and not in_quick:
                continue
            expected = path(int(text.replace("$", "0x"), 0) if not text.isdigit() else int(text))
            ran = run("--path", "-o", "path.txt", text)
            failures += check("path of %s" % text[:40], ran, read("path.txt"), expected)
            # Without -o the lines go to the standard output.
            ran = run("--path", text)
            failures += check("path of %s to the standard output" % text[:40], ran, ran.stdout,
                              expected)
        for name in os.listdir(scratch):
            os.remove(os.path.join(scratch, name))
        if not quick:
            for options, message in REFUSED:
                ran = run(*options)
                messages = ran.stderr.replace(b"\r\n", b"\n")
                if ran.returncode != 2 or messages != message or ran.stdout or os.listdir(scratch):
                    failures += 1
                    print("FAIL: %r: status %d, %r, output %r, files %r" % (
                        options, ran.returncode, messages, ran.stdout[:80], os.listdir(scratch)))
                else:
                    print("ok: refused %r" % (options,))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
