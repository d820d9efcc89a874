#!/usr/bin/env python3
"""collatz-cli as scripts and people meet it: a pipe, a reader that stops
early, Ctrl+C and SIGTERM in the middle of a run, and the progress line on a
terminal. usage: cli_process_test.py PATH_TO_COLLATZ_CLI"""

import array
import fcntl
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

CLI = None
LONG_LIMIT = 40000000  # seconds of work, whatever the machine


def run(*arguments, **options):
    return subprocess.run([CLI, *arguments], capture_output=True, timeout=120, **options)


def wait_until_file_grows(path, process):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and process.poll() is None:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            return
        time.sleep(0.01)
    raise AssertionError("the run wrote nothing before it ended")


def wait_until_pipe_is_full(reading):
    deadline = time.monotonic() + 30
    waiting = array.array("i", [0])
    while time.monotonic() < deadline:
        fcntl.ioctl(reading, termios.FIONREAD, waiting)
        if waiting[0] >= 65536:
            return
        time.sleep(0.01)
    raise AssertionError("the pipe never filled")


class CliProcessTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.cwd = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.cwd, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_standard_output_carries_the_files_bytes(self):
        to_file = run("100000", cwd=self.cwd)
        to_pipe = run("-o", "-", "100000", cwd=self.cwd)
        self.assertEqual((to_file.returncode, to_pipe.returncode), (0, 0))
        self.assertEqual(to_pipe.stdout, self.read("results.txt"))
        self.assertEqual(to_pipe.stderr, b"")

    def test_a_reader_that_stops_early_ends_it_quietly(self):
        for arguments, start in (([str(LONG_LIMIT)], b"1\t1\t0\r\n2\t2\t1\r\n3\t16\t7"),
                                 (["--from", str(2**60), str(2**60 + LONG_LIMIT)],
                                  b"%d\t%d\t60\r\n" % (2**60, 2**60))):
            with self.subTest(arguments=arguments):
                process = subprocess.Popen([CLI, "-o", "-", *arguments], stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, cwd=self.cwd)
                self.assertEqual(process.stdout.read(len(start)), start)
                process.stdout.close()
                _, errors = process.communicate(timeout=60)
                self.assertEqual(errors, b"")
                self.assertEqual(process.returncode, -signal.SIGPIPE)

    def test_a_signal_mid_run_keeps_whole_lines_as_a_shorter_run_would(self):
        def run_to(first, last):
            return ["--from", str(first), str(last)] if first > 1 else [str(last)]

        for first in (1, 10**12):
            last = first + LONG_LIMIT - 1
            for signal_number, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
                with self.subTest(first=first, signal=signal_number.name):
                    if os.path.exists(self.path("results.txt")):
                        os.remove(self.path("results.txt"))
                    process = subprocess.Popen([CLI, *run_to(first, last)],
                                               stderr=subprocess.PIPE, cwd=self.cwd)
                    wait_until_file_grows(self.path("results.txt"), process)
                    process.send_signal(signal_number)
                    _, errors = process.communicate(timeout=10)
                    self.assertEqual(process.returncode, status)
                    stopped = re.fullmatch(rb"collatz-cli: stopped after (\d+) of %d numbers\n"
                                           % LONG_LIMIT, errors)
                    self.assertIsNotNone(stopped, errors)
                    kept = int(stopped.group(1))
                    self.assertGreater(kept, 0)
                    self.assertLess(kept, LONG_LIMIT)
                    shorter = run("-o", "shorter.txt", *run_to(first, first + kept - 1),
                                  cwd=self.cwd)
                    self.assertEqual(shorter.returncode, 0)
                    self.assertEqual(self.read("results.txt"), self.read("shorter.txt"))

    def test_a_second_signal_ends_it_at_once(self):
        # Nobody reads the pipe, so the writer is stuck and the first signal cannot finish.
        reading, writing = os.pipe()
        process = subprocess.Popen([CLI, "-o", "-", str(LONG_LIMIT)], stdout=writing,
                                   stderr=subprocess.DEVNULL, cwd=self.cwd)
        os.close(writing)
        try:
            wait_until_pipe_is_full(reading)
            process.send_signal(signal.SIGINT)
            time.sleep(0.5)
            self.assertIsNone(process.poll(), "the first signal waits for the stuck writer")
            process.send_signal(signal.SIGINT)
            self.assertEqual(process.wait(timeout=10), -signal.SIGINT)
        finally:
            os.close(reading)

    def run_on_terminal(self, *arguments):
        """Runs with the standard error on a pseudo-terminal; returns all it showed there."""
        master, slave = pty.openpty()
        process = subprocess.Popen([CLI, *arguments], stderr=slave, cwd=self.cwd)
        os.close(slave)
        shown = b""
        while True:
            ready, _, _ = select.select([master], [], [], 60)
            if not ready:
                break
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal's last writer has gone
                break
            if not chunk:
                break
            shown += chunk
        os.close(master)
        self.assertEqual(process.wait(timeout=60), 0)
        return shown

    def test_progress_on_a_terminal_rises_and_is_erased(self):
        shown = self.run_on_terminal("20000000")
        shares = [int(share) for share in re.findall(rb"\r *(\d+)% ", shown)]
        self.assertGreaterEqual(len(shares), 2, shown)
        self.assertEqual(shares, sorted(shares))
        self.assertIn(b" of 20,000,000 ", shown)
        self.assertNotIn(b"\n", shown)
        self.assertTrue(re.search(rb"\r +\r$", shown), shown[-120:])

    def test_no_progress_off_a_terminal_or_when_quiet(self):
        self.assertEqual(run("5000000", cwd=self.cwd).stderr, b"")
        self.assertEqual(self.run_on_terminal("--quiet", "5000000"), b"")


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
