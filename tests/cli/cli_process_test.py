#!/usr/bin/env python3
"""collatz-cli as scripts and people meet it: a pipe, a reader that stops
early, Ctrl+C and SIGTERM in the middle of a run and of a shell loop, a named
pipe, the progress line on a terminal, a full disk, a file-size limit.
usage: cli_process_test.py PATH_TO_COLLATZ_CLI"""

import array
import fcntl
import os
import pty
import pwd
import re
import resource
import shutil
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
import tty
import unittest

CLI = None
LONG_LIMIT = 40000000  # seconds of work, whatever the machine


def default_stop_signals():
    """As from an interactive shell, whatever this test was started with."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    signal.signal(signal.SIGTERM, signal.SIG_DFL)


def start(command, **options):
    return subprocess.Popen(command, preexec_fn=default_stop_signals, **options)


def run(*arguments, **options):
    return subprocess.run([CLI, *arguments], capture_output=True, timeout=120, **options)


def whole_lines_before_a_fault(test, written, full):
    test.assertLess(len(written), len(full))
    test.assertGreater(len(written), 0)
    test.assertTrue(written.endswith(b"\r\n"), written[-40:])
    test.assertEqual(written, full[:len(written)])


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


def read_terminal(master):
    """All a pseudo-terminal shows until its last writer has gone; closes it."""
    shown = []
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
        shown.append(chunk)
    os.close(master)
    return b"".join(shown)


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
        for arguments, first_bytes in (
                ([str(LONG_LIMIT)], b"1\t1\t0\r\n2\t2\t1\r\n3\t16\t7"),
                (["--from", str(2**60), str(2**60 + LONG_LIMIT)],
                 b"%d\t%d\t60\r\n" % (2**60, 2**60))):
            with self.subTest(arguments=arguments):
                process = start([CLI, "-o", "-", *arguments], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, cwd=self.cwd)
                self.assertEqual(process.stdout.read(len(first_bytes)), first_bytes)
                process.stdout.close()
                _, errors = process.communicate(timeout=60)
                self.assertEqual(errors, b"")
                self.assertEqual(process.returncode, -signal.SIGPIPE)

    def test_a_signal_mid_run_keeps_whole_lines_as_a_shorter_run_would(self):
        def run_to(first, last):
            return ["--from", str(first), str(last)] if first > 1 else [str(last)]

        for first in (1, 10**12):
            last = first + LONG_LIMIT - 1
            for signal_number in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(first=first, signal=signal_number.name):
                    if os.path.exists(self.path("results.txt")):
                        os.remove(self.path("results.txt"))
                    process = start([CLI, *run_to(first, last)], stderr=subprocess.PIPE,
                                    cwd=self.cwd)
                    wait_until_file_grows(self.path("results.txt"), process)
                    process.send_signal(signal_number)
                    _, errors = process.communicate(timeout=10)
                    # Ended by the signal itself, after the message: what a shell sees as 130 or 143.
                    self.assertEqual(process.returncode, -signal_number)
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
        process = start([CLI, "-o", "-", str(LONG_LIMIT)], stdout=writing,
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

    def test_ctrl_c_stops_a_shell_loop(self):
        # The loop's whole process group gets SIGINT, as a terminal sends it.
        loop = ('for n in 1 2; do "$0" -o r$n.txt %d || s=$?; done; echo "$s" > went-on.txt'
                % LONG_LIMIT)
        shell = start(["bash", "-c", loop, CLI], cwd=self.cwd, start_new_session=True,
                      stderr=subprocess.PIPE)
        wait_until_file_grows(self.path("r1.txt"), shell)
        os.killpg(shell.pid, signal.SIGINT)
        _, errors = shell.communicate(timeout=10)
        self.assertEqual(shell.returncode, -signal.SIGINT, errors)
        self.assertFalse(os.path.exists(self.path("r2.txt")), "the loop went on")
        self.assertFalse(os.path.exists(self.path("went-on.txt")), "the loop went on")
        self.assertRegex(errors, rb"^collatz-cli: stopped after \d+ of %d numbers\n$" % LONG_LIMIT)
        self.assertTrue(self.read("r1.txt").endswith(b"\r\n"))

    def test_a_named_pipe_waits_for_its_reader(self):
        os.mkfifo(self.path("pipe"))
        writer = start([CLI, "-o", "pipe", "100000"], stderr=subprocess.PIPE, cwd=self.cwd)
        time.sleep(0.3)
        self.assertIsNone(writer.poll(), "it must wait for the reader, as `cat > pipe` does")
        with open(self.path("pipe"), "rb") as reader:
            received = reader.read()
        _, errors = writer.communicate(timeout=60)
        self.assertEqual((writer.returncode, errors), (0, b""))
        run("-o", "full.txt", "100000", cwd=self.cwd)
        self.assertEqual(received, self.read("full.txt"))

        # A stop while it waits for the reader that never comes.
        waiting = start([CLI, "-o", "pipe", "1000"], stderr=subprocess.PIPE, cwd=self.cwd)
        time.sleep(0.3)
        waiting.send_signal(signal.SIGINT)
        _, errors = waiting.communicate(timeout=10)
        self.assertEqual(waiting.returncode, -signal.SIGINT)
        self.assertEqual(errors, b"collatz-cli: stopped after 0 of 1000 numbers\n")

    def test_a_non_blocking_standard_output_is_waited_on(self):
        reading, writing = os.pipe()
        os.set_blocking(writing, False)
        process = start([CLI, "-o", "-", "300000"], stdout=writing, stderr=subprocess.PIPE,
                        cwd=self.cwd)
        os.close(writing)
        wait_until_pipe_is_full(reading)
        time.sleep(0.2)  # the writer meets the full pipe
        received = b""
        with os.fdopen(reading, "rb") as pipe:
            received = pipe.read()
        _, errors = process.communicate(timeout=60)
        self.assertEqual((process.returncode, errors), (0, b""))
        run("-o", "full.txt", "300000", cwd=self.cwd)
        self.assertEqual(received, self.read("full.txt"))

    def test_a_full_disk_and_a_file_size_limit_leave_whole_lines(self):
        run("-o", "full.txt", "100000", cwd=self.cwd)
        full = self.read("full.txt")

        def limit_file_size():
            # SIGXFSZ stays at its default, which would end the program without a word.
            resource.setrlimit(resource.RLIMIT_FSIZE, (100 * 1024, 100 * 1024))

        limited = subprocess.run([CLI, "100000"], capture_output=True, timeout=60, cwd=self.cwd,
                                 preexec_fn=limit_file_size)
        self.assertEqual((limited.returncode, limited.stderr),
                         (1, b"collatz-cli: results.txt: File too large\n"))
        whole_lines_before_a_fault(self, self.read("results.txt"), full)

        if os.geteuid() != 0 or not shutil.which("mount"):
            self.skipTest("mounting a small file system takes root")
        small = self.path("small")
        os.mkdir(small)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=100k", "tmpfs", small],
                                 capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("cannot mount a tmpfs here: %s" % mounted.stderr.decode())
        try:
            filled = run("-o", "small/r.txt", "100000", cwd=self.cwd)
            self.assertEqual((filled.returncode, filled.stderr),
                             (1, b"collatz-cli: small/r.txt: No space left on device\n"))
            whole_lines_before_a_fault(self, self.read("small/r.txt"), full)
        finally:
            subprocess.run(["umount", small], check=True)

    def test_a_file_that_fails_is_named_in_the_systems_words(self):
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))

        empty_name = b"collatz-cli: --output: an empty name names no file (- is the standard output)\n"
        with open("/dev/full", "wb") as full_device, open(self.path("held.txt"), "wb") as holder:
            # The lock a writer of the tool holds, as another collatz-cli would.
            fcntl.lockf(holder, fcntl.LOCK_EX)
            cases = [
                # (mode, file, how it is run, status, its first line on the standard error)
                ("table", "/dev/full", {}, 1, b"collatz-cli: /dev/full: No space left on device\n"),
                ("both", "-", {"stdout": full_device}, 1,
                 b"collatz-cli: the standard output: No space left on device\n"),
                ("both", "missing/r.txt", {}, 1,
                 b"collatz-cli: missing/r.txt: No such file or directory\n"),
                ("both", "", {}, 2, empty_name),
                ("both", "r.txt", {"preexec_fn": limit_file_size}, 1,
                 b"collatz-cli: r.txt: File too large\n"),
                ("both", "held.txt", {}, 1,
                 b"collatz-cli: held.txt: another collatz-cli is writing this file\n"),
            ]
            for mode, arguments in (("table", ["100000"]), ("records", ["--records", "10000000"])):
                for applies, output, how, status, first_line in cases:
                    if applies not in ("both", mode):
                        continue
                    with self.subTest(mode=mode, output=output):
                        told = subprocess.run([CLI, "-o", output, *arguments], stdout=how.get("stdout"),
                                              stderr=subprocess.PIPE, timeout=60, cwd=self.cwd,
                                              preexec_fn=how.get("preexec_fn"))
                        self.assertEqual((told.returncode, told.stderr.splitlines(True)[:1]),
                                         (status, [first_line]))
                        if status == 1 and output not in ("-", "/dev/full"):
                            self.assertEqual(told.stderr, first_line, "nothing more is said")
            self.assertEqual(self.read("held.txt"), b"", "the second writer left the file alone")

    def test_a_thread_that_cannot_start_is_a_message(self):
        # As nobody, allowed no process beside itself: the writer thread cannot start.
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("no user nobody")
        if os.geteuid() != 0:
            self.skipTest("taking another user's limits takes root")
        os.chmod(self.cwd, 0o777)

        def one_process_as_nobody():
            os.setgid(nobody.pw_gid)
            os.setuid(nobody.pw_uid)
            resource.setrlimit(resource.RLIMIT_NPROC, (1, 1))

        # LeakSanitizer's check at the end needs a thread of its own, which the
        # limit refuses too.
        refused = subprocess.run([CLI, "-q", "100000"], capture_output=True, timeout=60,
                                 cwd=self.cwd, preexec_fn=one_process_as_nobody,
                                 env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        self.assertEqual(refused.returncode, 1, refused.stderr)
        self.assertRegex(refused.stderr, rb"^collatz-cli: [^\n]+\.\n$")
        self.assertEqual(self.read("results.txt"), b"")

    def test_help_and_version_that_cannot_be_written_fail(self):
        for option in ("--help", "--version"):
            with self.subTest(option=option), open("/dev/full", "wb") as full_device:
                told = subprocess.run([CLI, option], stdout=full_device, stderr=subprocess.PIPE,
                                      timeout=10)
                self.assertEqual(told.returncode, 1)
                self.assertEqual(told.stderr,
                                 b"collatz-cli: write error: No space left on device\n")

    def run_on_terminal(self, *arguments):
        """Runs with the standard error on a pseudo-terminal; returns all it showed there."""
        master, slave = pty.openpty()
        process = start([CLI, *arguments], stderr=slave, cwd=self.cwd)
        os.close(slave)
        shown = read_terminal(master)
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

    def test_lines_on_the_terminal_come_without_progress(self):
        # Both outputs on one terminal, passed through untouched (raw).
        master, slave = pty.openpty()
        tty.setraw(slave)
        process = start([CLI, "-o", "-", "1000000"], stdout=slave, stderr=slave, cwd=self.cwd)
        os.close(slave)
        shown = read_terminal(master)
        self.assertEqual(process.wait(timeout=60), 0)
        run("-o", "full.txt", "1000000", cwd=self.cwd)
        self.assertEqual(shown, self.read("full.txt"))

    def test_no_progress_off_a_terminal_or_when_quiet(self):
        self.assertEqual(run("5000000", cwd=self.cwd).stderr, b"")
        self.assertEqual(self.run_on_terminal("--quiet", "5000000"), b"")

    def test_a_paths_summary_shows_on_a_terminal_only(self):
        self.assertEqual(self.run_on_terminal("--path", "27", "-o", "path.txt"),
                         b"collatz-cli: path of 27: 111 steps, peak 9232, glide 96\r\n")
        self.assertEqual(self.run_on_terminal("--path", "-q", "27", "-o", "path.txt"), b"")
        self.assertEqual(run("--path", "27", "-o", "path.txt", cwd=self.cwd).stderr, b"")

    def test_a_signal_stops_a_long_path_on_a_whole_line(self):
        # Ten thousand digits: some 300,000 values, each thousands of digits long.
        start_text = "9" * 10000
        process = start([CLI, "--path", "-o", "path.txt", start_text], stderr=subprocess.PIPE,
                        cwd=self.cwd)
        wait_until_file_grows(self.path("path.txt"), process)
        process.send_signal(signal.SIGINT)
        _, errors = process.communicate(timeout=30)
        self.assertEqual(process.returncode, -signal.SIGINT)
        stopped = re.fullmatch(rb"collatz-cli: stopped after (\d+) values of the path\n", errors)
        self.assertIsNotNone(stopped, errors)
        written = self.read("path.txt")
        self.assertTrue(written.endswith(b"\r\n"), written[-40:])
        lines = written.split(b"\r\n")[:-1]
        self.assertEqual(len(lines), int(stopped.group(1)))
        if hasattr(sys, "set_int_max_str_digits"):
            sys.set_int_max_str_digits(0)
        x = int(start_text)
        for line in lines[:50]:
            self.assertEqual(int(line), x)
            x = 3 * x + 1 if x & 1 else x >> 1


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
