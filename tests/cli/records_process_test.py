#!/usr/bin/env python3
"""collatz-cli --records as people meet it: the published records, a search
stopped by Ctrl+C, SIGTERM or a hard kill at various moments and resumed, a
finished search extended, files it must not touch, and the progress line on a
terminal. usage: records_process_test.py PATH_TO_COLLATZ_CLI PUBLISHED_TSV LIMIT STOP_SECONDS
(LIMIT: a search of a second or two in this build; STOP_SECONDS: how soon a
stop request must end it, 1 but for a sanitized build)"""

import os
import pty
import select
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from records_search_test import ScratchFolderTest, published_lines  # noqa: E402

CLI = None
PUBLISHED = None
LIMIT = None
STOP_SECONDS = None


def run(*arguments, **options):
    return subprocess.run([CLI, *arguments], capture_output=True, timeout=600, **options)


class RecordsProcessTest(ScratchFolderTest):
    def start(self, name, limit, *extra):
        return subprocess.Popen([CLI, "--records", *extra, "-o", self.path(name), str(limit)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def resume(self, name, limit):
        finished = run("--records", "--resume", "-o", self.path(name), str(limit))
        self.assertEqual(finished.returncode, 0, finished.stderr)

    def test_stopped_searches_resume_to_the_same_file(self):
        self.assertEqual(run("--records", "-o", self.path("whole.txt"), str(LIMIT)).returncode, 0)
        whole = self.read("whole.txt")
        self.assertEqual(whole, published_lines(PUBLISHED, LIMIT))
        # Moments in the tables' building, at the first records and well into
        # the search; each stop is resumed by the next round until it finishes.
        stops = [(signal.SIGKILL, 0.05), (signal.SIGKILL, 0.9), (signal.SIGINT, 1.2),
                 (signal.SIGKILL, 1.4), (signal.SIGTERM, 1.6), (signal.SIGKILL, 1.9)]
        for number, (stop, after) in enumerate(stops):
            with self.subTest(stop=stop, after=after):
                arguments = ["--resume"] if number > 0 else []
                process = self.start("stopped.txt", LIMIT, *arguments)
                time.sleep(after)
                process.send_signal(stop)
                _, messages = process.communicate(timeout=60)
                if process.returncode != 0:
                    # A stop ends the program by its own signal, as a shell loop needs.
                    expected = -stop
                    self.assertEqual(process.returncode, expected, messages)
                # What the file holds is always a beginning of the whole search.
                # (None yet when the kill came before the program made it.)
                if os.path.exists(self.path("stopped.txt")):
                    self.assertTrue(whole.startswith(self.read("stopped.txt")))
        self.resume("stopped.txt", LIMIT)
        self.assertEqual(self.read("stopped.txt"), whole)

    def test_a_finished_search_extends_to_a_larger_limit(self):
        self.assertEqual(run("--records", "-o", self.path("small.txt"), str(LIMIT // 4)).returncode, 0)
        self.resume("small.txt", LIMIT // 2)
        self.assertEqual(self.read("small.txt"), published_lines(PUBLISHED, LIMIT // 2))
        # A smaller limit than the search reached finds nothing more to do.
        self.resume("small.txt", 1000)
        self.assertEqual(self.read("small.txt"), published_lines(PUBLISHED, LIMIT // 2))

    def test_stops_within_a_second(self):
        for stop in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(stop=stop):
                process = self.start("stopped.txt", 1 << 62)
                time.sleep(1.5)
                asked = time.monotonic()
                process.send_signal(stop)
                _, messages = process.communicate(timeout=60)
                waited = time.monotonic() - asked
                self.assertEqual(process.returncode, -stop)
                self.assertIn(b"stopped after searching 1 .. ", messages)
                self.assertLess(waited, STOP_SECONDS)

    def test_standard_output_takes_the_lines_or_the_failure_is_told(self):
        written = run("--records", "-o", "-", str(LIMIT // 4))
        self.assertEqual(written.returncode, 0, written.stderr)
        self.assertEqual(written.stdout, published_lines(PUBLISHED, LIMIT // 4))
        with open("/dev/full", "wb") as full_device:
            refused = subprocess.run([CLI, "--records", "-o", "-", "100000"], stdout=full_device,
                                     stderr=subprocess.PIPE, timeout=60)
        self.assertEqual((refused.returncode, refused.stderr), (1, b"collatz-cli: I/O error 112.\n"))

    def test_refuses_files_it_cannot_resume_and_leaves_them(self):
        with open(self.path("notes.txt"), "wb") as f:
            f.write(b"my notes\n")
        result = run("--records", "--resume", "-o", self.path("notes.txt"), "1000")
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"no records search to resume", result.stderr)
        self.assertEqual(self.read("notes.txt"), b"my notes\n")
        self.assertFalse(os.path.exists(self.path("notes.txt.resume")))
        for arguments in (["--records", "--resume", "1000"], ["--resume", "1000"],
                          ["--threads", "2", "1000"], ["--records", "0"],
                          ["--records", "9223372036854775808"]):
            with self.subTest(arguments=arguments):
                self.assertEqual(run(*arguments, cwd=self.folder.name).returncode, 2)

    def test_progress_line_on_a_terminal(self):
        leader, follower = pty.openpty()
        process = subprocess.Popen([CLI, "--records", "-o", self.path("r.txt"), "3000000000"],
                                   stdout=subprocess.DEVNULL, stderr=follower)
        os.close(follower)
        seen = b""
        deadline = time.monotonic() + 20
        while b"left" not in seen and time.monotonic() < deadline:
            ready, _, _ = select.select([leader], [], [], 0.5)
            if ready:
                seen += os.read(leader, 4096)
        process.send_signal(signal.SIGINT)
        process.wait(timeout=60)
        os.close(leader)
        self.assertRegex(seen, rb"M/s .* left")


if __name__ == "__main__":
    CLI, PUBLISHED, LIMIT, STOP_SECONDS = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    unittest.main(argv=sys.argv[:1])
