#!/usr/bin/env python3
"""collatz-cli --records as people meet it: the published records, a search
stopped by Ctrl+C, SIGTERM or a hard kill at various moments and resumed, a
finished search extended, slices of the number line from the records known
below them, files it must not touch, and the progress line on a terminal. usage: records_process_test.py PATH_TO_COLLATZ_CLI PUBLISHED_TSV LIMIT STOP_SECONDS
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

    def test_a_glide_search_resumes_with_its_kinds_and_refuses_others(self):
        glides = b"".join(f"glide\t{n}\t{peak}\t{steps}\t{glide}\r\n".encode() for n, peak, steps, glide in (
            (2, 2, 1, 1), (3, 16, 7, 6), (7, 52, 16, 11), (27, 9232, 111, 96), (703, 250504, 170, 132),
            (10087, 2484916, 223, 171)))
        begun = run("--records", "--kinds", "glide", "-o", self.path("glide.txt"), "20000")
        self.assertEqual(begun.returncode, 0, begun.stderr)
        self.assertEqual(self.read("glide.txt"), glides)
        self.assertRegex(begun.stderr, rb"^collatz-cli: checked 1 \.\. 20000: every number of 1 \.\. 20000 "
                                       rb"reaches 1; checksum [0-9a-f]{16}\n$")
        for kinds in ("steps,peak", "peak,glide"):
            with self.subTest(kinds=kinds):
                refused = run("--records", "--resume", "--kinds", kinds, "-o", self.path("glide.txt"), "40000")
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(b"is of the records of glide, not of " + kinds.encode(), refused.stderr)
                self.assertEqual(self.read("glide.txt"), glides)
        self.resume("glide.txt", 40000)
        self.assertEqual(self.read("glide.txt"), glides + b"glide\t35655\t41163712\t323\t220\r\n")
        for kinds in ("", "glide,glide", "delay"):
            with self.subTest(kinds=kinds):
                refused = run("--records", "--kinds", kinds, "-o", self.path("other.txt"), "100")
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(b"not a list of the kinds steps, peak and glide", refused.stderr)
                self.assertFalse(os.path.exists(self.path("other.txt")))

    def test_a_finished_search_extends_to_a_larger_limit(self):
        self.assertEqual(run("--records", "-o", self.path("small.txt"), str(LIMIT // 4)).returncode, 0)
        self.resume("small.txt", LIMIT // 2)
        self.assertEqual(self.read("small.txt"), published_lines(PUBLISHED, LIMIT // 2))
        # A smaller limit than the search reached finds nothing more to do, and says so.
        done = run("--records", "--resume", "-o", self.path("small.txt"), "1000")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(f"small.txt: already searched 1 .. {LIMIT // 2}, which covers 1000; nothing to do\n"
                      f"collatz-cli: checked 1 .. {LIMIT // 2}: every number of 1 .. {LIMIT // 2} reaches 1; "
                      "checksum ".encode(), done.stderr)
        self.assertEqual(self.read("small.txt"), published_lines(PUBLISHED, LIMIT // 2))

    def test_a_new_search_never_replaces_one_unless_forced(self):
        self.assertEqual(run("--records", "-o", self.path("held.txt"), "100000").returncode, 0)
        held = self.read("held.txt") + self.read("held.txt.resume")
        refused = run("--records", "-o", self.path("held.txt"), "1000")
        self.assertEqual(refused.returncode, 2, refused.stderr)
        self.assertIn(b"held.txt holds a search of the steps,peak records from 1, searched up to 100000; "
                      b"--resume continues it, --force starts a new search over it", refused.stderr)
        self.assertEqual(self.read("held.txt") + self.read("held.txt.resume"), held)
        forced = run("--records", "--force", "-o", self.path("held.txt"), "1000")
        self.assertEqual(forced.returncode, 0, forced.stderr)
        self.assertEqual(self.read("held.txt"), published_lines(PUBLISHED, 1000))
        self.assertEqual(run("--records", "--force", "--resume", "-o", self.path("held.txt"), "1000").returncode, 2)
        # Its lines are kept just the same when their checkpoint is damaged or gone.
        lines = self.read("held.txt")
        for checkpoint in (b"damaged", None):
            with self.subTest(checkpoint=checkpoint):
                if checkpoint is None:
                    os.remove(self.path("held.txt.resume"))
                else:
                    with open(self.path("held.txt.resume"), "wb") as damaged:
                        damaged.write(checkpoint)
                refused = run("--records", "-o", self.path("held.txt"), "1000")
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(b"held.txt is not empty and has no checkpoint of a search beside it", refused.stderr)
                self.assertEqual(self.read("held.txt"), lines)
        self.assertEqual(run("--records", "--force", "-o", self.path("held.txt"), "1000").returncode, 0)

    def test_a_file_size_limit_leaves_whole_lines_that_resume(self):
        import resource

        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))

        cut = subprocess.run([CLI, "--records", "-o", self.path("cut.txt"), str(LIMIT // 4)],
                             capture_output=True, timeout=600, preexec_fn=limit_file_size)
        self.assertEqual(cut.returncode, 1, cut.stderr)
        self.assertIn(b"cut.txt: File too large", cut.stderr)
        lines = self.read("cut.txt")
        # Cut back to the last batch of lines the system took whole, which may be none.
        self.assertTrue(lines == b"" or lines.endswith(b"\r\n"))
        self.assertTrue(published_lines(PUBLISHED, LIMIT // 4).startswith(lines))
        self.resume("cut.txt", LIMIT // 4)
        self.assertEqual(self.read("cut.txt"), published_lines(PUBLISHED, LIMIT // 4))

    def test_stops_within_a_second(self):
        for stop in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(stop=stop):
                process = self.start("stopped.txt", 1 << 62, "--force")
                time.sleep(1.5)
                asked = time.monotonic()
                process.send_signal(stop)
                _, messages = process.communicate(timeout=60)
                waited = time.monotonic() - asked
                self.assertEqual(process.returncode, -stop)
                self.assertRegex(messages, rb"stopped (after searching 1 \.\. [0-9,]+|before any number of 1 \.\. "
                                           rb"[0-9,]+ was searched)")
                self.assertLess(waited, STOP_SECONDS)

    def test_standard_output_takes_the_lines_or_the_failure_is_told(self):
        written = run("--records", "-o", "-", str(LIMIT // 4))
        self.assertEqual(written.returncode, 0, written.stderr)
        self.assertEqual(written.stdout, published_lines(PUBLISHED, LIMIT // 4))
        with open("/dev/full", "wb") as full_device:
            refused = subprocess.run([CLI, "--records", "-o", "-", "100000"], stdout=full_device,
                                     stderr=subprocess.PIPE, timeout=60)
        self.assertEqual((refused.returncode, refused.stderr), (1, b"collatz-cli: the standard output: No space left on device\n"))

    def test_refuses_files_it_cannot_resume_and_leaves_them(self):
        with open(self.path("notes.txt"), "wb") as f:
            f.write(b"my notes\n")
        result = run("--records", "--resume", "-o", self.path("notes.txt"), "1000")
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"no records search to resume", result.stderr)
        self.assertEqual(self.read("notes.txt"), b"my notes\n")
        self.assertFalse(os.path.exists(self.path("notes.txt.resume")))
        # Not a file on a disk: refused before a checkpoint is written beside it.
        os.mkdir(self.path("folder"))
        for output in (self.path("folder"), "/dev/null"):
            with self.subTest(output=output):
                had_checkpoint = os.path.exists(output + ".resume")
                for resume in ([], ["--resume"]):
                    refused = run("--records", *resume, "-o", output, "1000")
                    self.assertEqual(refused.returncode, 2, refused.stderr)
                    self.assertIn(b"not a file on a disk", refused.stderr)
                self.assertEqual(os.path.exists(output + ".resume"), had_checkpoint)
        for arguments in (["--records", "--resume", "1000"], ["--resume", "1000"],
                          ["--threads", "2", "1000"], ["--records", "0"],
                          ["--records", str(2**128)]):
            with self.subTest(arguments=arguments):
                self.assertEqual(run(*arguments, cwd=self.folder.name).returncode, 2)

    def slice(self, name, first, last, known, *extra):
        return run("--records", "--from", str(first), "--known", known, *extra, "-o",
                   self.path(name), str(last))

    def test_a_slice_after_a_search_with_its_file_as_known_joins_it(self):
        middle = LIMIT // 2
        self.assertEqual(run("--records", "-o", self.path("first.txt"), str(middle)).returncode, 0)
        # The steps records just below the middle double into the slice.
        sliced = self.slice("slice.txt", middle + 1, LIMIT, self.path("first.txt"))
        self.assertEqual(sliced.returncode, 0, sliced.stderr)
        self.assertEqual(self.read("first.txt") + self.read("slice.txt"), published_lines(PUBLISHED, LIMIT))
        self.assertIn(f"\r\nfrom {middle + 1}\r\n".encode(), self.read("slice.txt.resume"))
        # A search from 1 names no start, as its checkpoint always has.
        self.assertTrue(self.read("first.txt.resume").startswith(b"collatz records search 1\r\nsearched "))

    def test_a_slice_from_the_published_list_finds_the_records_around_it(self):
        # The steps records 1412987847 (near 2^30) and 1122382791663 (near 2^40), and the
        # three largest published, the last past 2^64.
        # The list built into the program reads as its file does.
        for record, known in ((1412987847, "published"), (1122382791663, PUBLISHED),
                              (13041683433700108329, "published"), (14727207461063895711, PUBLISHED),
                              (28019077177231758495, PUBLISHED)):
            with self.subTest(record=record):
                first, last = record - (1 << 24), record + (1 << 24)
                sliced = self.slice("slice.txt", first, last, known, "--force")
                self.assertEqual(sliced.returncode, 0, sliced.stderr)
                found = self.read("slice.txt")
                self.assertIn(f"steps\t{record}\t".encode(), found)
                self.assertEqual(found, published_lines(PUBLISHED, last, first))

    def test_a_slice_stopped_by_a_hard_kill_resumes_to_the_same_file(self):
        first, last = LIMIT // 2 + 1, LIMIT
        for after in (0.9, 1.4):
            process = subprocess.Popen(
                [CLI, "--records", "--resume", "--from", str(first), "--known", PUBLISHED, "-o",
                 self.path("slice.txt"), str(last)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(after)
            process.kill()
            process.communicate(timeout=60)
        # A resume needs no --from: the checkpoint names where the slice started.
        finished = run("--records", "--resume", "-o", self.path("slice.txt"), str(last))
        self.assertEqual(finished.returncode, 0, finished.stderr)
        self.assertEqual(self.read("slice.txt"), published_lines(PUBLISHED, last, first))

    def test_refuses_slices_it_cannot_search_and_touches_nothing(self):
        with open(self.path("notes.txt"), "wb") as f:
            f.write(b"steps\t1\t1\t0\nmy notes\n")
        with open(self.path("fewer.txt"), "wb") as f:
            f.write(b"1 1\n2 2\n3 3\n")
        out = self.path("out.txt")
        for arguments, said in (
                (["--from", "100", "1000"], b"--from 100: a slice past 1 needs --known FILE"),
                (["--from", "2000", "--known", PUBLISHED, "1000"], b"must not pass the limit, 1000"),
                (["--known", PUBLISHED, "1000"], b"--known FILE needs --from A"),
                (["--from", "100", "--known", self.path("notes.txt"), "1000"],
                 self.path("notes.txt").encode() + b", line 2: "),
                (["--from", "100", "--known", self.path("missing.txt"), "1000"], b"no such file")):
            with self.subTest(arguments=arguments):
                refused = run("--records", *arguments, "-o", out)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(said, refused.stderr)
                self.assertFalse(os.path.exists(out) or os.path.exists(out + ".resume"))
        self.assertEqual(self.slice("slice.txt", 100, 10000, PUBLISHED).returncode, 0)
        before = self.read("slice.txt") + self.read("slice.txt.resume")
        elsewhere = b"its search started at 100 with the bar of 118 steps and peak 9232"
        for first, known, said in ((101, PUBLISHED, elsewhere),
                                   (100, self.path("fewer.txt"), b"fewer.txt, line 1: an OEIS b-file names no kind"),
                                   (1, None, elsewhere)):
            with self.subTest(first=first, known=known):
                asked = ["--from", str(first)] + (["--known", known] if known else [])
                refused = run("--records", "--resume", *asked, "-o", self.path("slice.txt"), "20000")
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(said, refused.stderr)
                self.assertEqual(self.read("slice.txt") + self.read("slice.txt.resume"), before)

    def test_a_slice_refuses_a_list_it_can_see_lacks_records_below_it(self):
        with open(self.path("known1.txt"), "wb") as f:
            f.write(b"steps\t1\t1\t0\r\n")
        self.assertEqual(run("--records", "-o", self.path("short.txt"), "1000").returncode, 0)
        out = self.path("out.txt")
        for arguments, said in (
                # 1055 would pass for a record of all three kinds: only 1 is listed.
                (["--kinds", "steps,peak,glide", "--from", "1000", "--known", self.path("known1.txt"), "1100"],
                 b"known1.txt: its steps records below 1000 end at 1, but another comes by 2"),
                (["--kinds", "glide", "--from", "1000000", "--known", self.path("known1.txt"), "1131071"],
                 b"known1.txt: lists no glide record below 1000000"),
                (["--kinds", "glide", "--from", "1000000", "--known", "published", "1131071"],
                 b"published: lists no glide record below 1000000"),
                (["--from", "5000", "--known", self.path("short.txt"), "10000"],
                 b"short.txt: its search covered 1 .. 1000 only")):
            with self.subTest(arguments=arguments):
                refused = run("--records", *arguments, "-o", out)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(said, refused.stderr)
                self.assertFalse(os.path.exists(out) or os.path.exists(out + ".resume"))

    def test_a_slice_from_every_record_below_it_is_exact_whatever_its_limit(self):
        kinds = ["--kinds", "steps,peak,glide"]
        first = 1000000
        self.assertEqual(run("--records", *kinds, "-o", self.path("below.txt"), str(first - 1)).returncode, 0)
        for last in (1131071, 3000000):
            with self.subTest(last=last):
                whole = run("--records", *kinds, "--force", "-o", self.path("whole.txt"), str(last))
                sliced = self.slice("slice.txt", first, last, self.path("below.txt"), *kinds, "--force")
                self.assertEqual((whole.returncode, sliced.returncode), (0, 0), sliced.stderr)
                self.assertEqual(self.read("below.txt") + self.read("slice.txt"), self.read("whole.txt"))
                self.assertIn(f"checked {first} .. {last}: every number of {first} .. {last} reaches 1 "
                              f"if every number below {first} does; checksum ".encode(), sliced.stderr)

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
