#!/usr/bin/env python3
"""collatz-mpi as a job under mpirun: the records of 1, 2 and 3 ranks against
the published lists and collatz-cli byte for byte, and their checksums; a rank
killed or a Ctrl+C mid-run, then --resume on another number of ranks, to the
same records and checksum; a search begun by one program resumed by the other;
a slice from the published records; with COLLATZ_TEST_DEVICE set, a job
whose ranks search on that OpenCL device too, and one whose rank finds no
OpenCL driver, resumed on the CPU.
usage: mpi_job_test.py MPIRUN COLLATZ_MPI COLLATZ_CLI PUBLISHED_TSV"""

import os
import re
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from records_search_test import ScratchFolderTest, published_lines  # noqa: E402

MPIRUN = COLLATZ_MPI = COLLATZ_CLI = PUBLISHED = None
# The device every rank of one job searches on too (pocl where there is no
# GPU), where the build has OpenCL.
DEVICE = os.environ.get("COLLATZ_TEST_DEVICE")
REFERENCES = {}
REFERENCE_CHECKSUMS = {}
# The largest limit whose records CI checks: a few seconds of work here, and
# blocks enough that three ranks answer out of order.
PUBLISHED_LIMIT = 1 << 29
# Long enough that a search is still running after its first checkpoints.
LONG_LIMIT = 1 << 32
# How soon a job must end after a rank is lost or Ctrl+C is pressed.
ENDS_WITHIN = 10


def mpi_environment():
    """One machine, no network, maybe root: Open MPI quiet and willing."""
    environment = dict(os.environ)
    environment.update({
        "OMPI_MCA_btl": "self,vader",
        "OMPI_MCA_btl_vader_single_copy_mechanism": "none",
        "OMPI_MCA_rmaps_base_oversubscribe": "1",
        "OMPI_MCA_hwloc_base_binding_policy": "none",
        "OMPI_ALLOW_RUN_AS_ROOT": "1",
        "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM": "1",
    })
    return environment


def job(ranks, *arguments):
    return [MPIRUN, "-n", str(ranks), COLLATZ_MPI, "--records", *arguments]


def run_job(ranks, *arguments):
    return subprocess.run(job(ranks, *arguments), capture_output=True, timeout=300,
                          env=mpi_environment())


def run_cli(*arguments):
    return subprocess.run([COLLATZ_CLI, "--records", *arguments], capture_output=True,
                          timeout=300)


def checksum_said(errors):
    """The checksum of the last line a search said: 'checked A .. B: ...; checksum C'."""
    found = re.findall(rb": checked (\d+) \.\. (\d+): .*; checksum ([0-9a-f]{16})\n", errors)
    return found[-1] if found else None


def checkpointed_checksum(checkpoint):
    with open(checkpoint, "rb") as f:
        found = re.search(rb"\r\nchecksum ([0-9a-f]{16})\r\n", f.read())
    return found.group(1) if found else None


def searched_so_far(checkpoint):
    try:
        with open(checkpoint, "rb") as f:
            found = re.search(rb"\r\nsearched (\d+)\r\n", f.read())
    except FileNotFoundError:
        return 0
    return int(found.group(1)) if found else 0


def rank_processes(launcher):
    """The ranks mpirun started, by rank number."""
    ranks = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            if parent != launcher:
                continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                variables = dict(item.split(b"=", 1) for item in environ.read().split(b"\0")
                                 if b"=" in item)
        except (OSError, ValueError, IndexError):
            continue
        if b"OMPI_COMM_WORLD_RANK" in variables:
            ranks[int(variables[b"OMPI_COMM_WORLD_RANK"])] = int(entry)
    return ranks


class MpiJobTest(ScratchFolderTest):
    def reference(self, limit):
        """What collatz-cli writes for the limit, made once for all the tests."""
        if limit not in REFERENCES:
            result = run_cli("-o", "-", str(limit))
            self.assertEqual(result.returncode, 0, result.stderr)
            REFERENCES[limit] = result.stdout
            REFERENCE_CHECKSUMS[limit] = checksum_said(result.stderr)[2]
        return REFERENCES[limit]

    def test_every_number_of_ranks_finds_the_published_records(self):
        expected = published_lines(PUBLISHED, PUBLISHED_LIMIT)
        self.assertEqual(self.reference(PUBLISHED_LIMIT), expected)
        for ranks in (1, 2, 3):
            with self.subTest(ranks=ranks):
                to_file = run_job(ranks, "-o", self.path(f"ranks-{ranks}"), str(PUBLISHED_LIMIT))
                self.assertEqual(to_file.returncode, 0, to_file.stderr)
                self.assertEqual(self.read(f"ranks-{ranks}"), expected)
        to_pipe = run_job(2, "--threads", "2", "10000000")
        self.assertEqual(to_pipe.returncode, 0, to_pipe.stderr)
        self.assertEqual(to_pipe.stdout, published_lines(PUBLISHED, 10000000))

    def test_glide_records_and_checksums_agree_across_programs_threads_and_ranks(self):
        limit, kinds = str(1 << 27), "peak,glide"
        runs = {"cli, 1 thread": run_cli("--kinds", kinds, "--threads", "1", limit),
                "cli, 3 threads": run_cli("--kinds", kinds, "--threads", "3", limit)}
        for ranks in (1, 3):
            runs[f"{ranks} ranks"] = run_job(ranks, "--kinds", kinds, limit)
        # Where the build has OpenCL: every rank with a device beside its thread.
        if DEVICE:
            runs["2 ranks with devices"] = run_job(2, "--kinds", kinds, "--device", DEVICE, limit)
        first = runs["cli, 1 thread"]
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertIn(b"glide\t63728127\t966616035460\t949\t613\r\n", first.stdout)
        for name, run in runs.items():
            with self.subTest(run=name):
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout, first.stdout)
                self.assertEqual(checksum_said(run.stderr), checksum_said(first.stderr))

    def test_a_rank_without_a_device_ends_the_job_and_resume_completes_it_on_the_cpu(self):
        if not DEVICE:
            self.skipTest("a build without OpenCL")
        limit, kinds = str(1 << 27), "peak,glide"
        arguments = [COLLATZ_MPI, "--records", "--kinds", kinds, "--device", DEVICE,
                     "-o", self.path("records"), limit]
        # Rank 1's node has no OpenCL driver: the ICD loader finds none there.
        no_driver = ["-x", "OCL_ICD_VENDORS=" + self.path("no-drivers")]
        failed = subprocess.run([MPIRUN, "-n", "1", *arguments, ":", "-n", "1", *no_driver, *arguments],
                                capture_output=True, timeout=300, env=mpi_environment())
        self.assertEqual(failed.returncode, 1, failed.stderr)
        self.assertIn(b"collatz-mpi: rank 1: no OpenCL device: no OpenCL driver is installed", failed.stderr)
        self.assertEqual(searched_so_far(self.path("records.resume")), 0)
        resumed = run_job(2, "--kinds", kinds, "--resume", "-o", self.path("records"), limit)
        self.assertEqual(resumed.returncode, 0, resumed.stderr)
        alone = run_cli("--kinds", kinds, "-o", "-", limit)
        self.assertEqual(self.read("records"), alone.stdout)
        self.assertEqual(checksum_said(resumed.stderr), checksum_said(alone.stderr))

    def start_long_job(self, ranks):
        process = subprocess.Popen(job(ranks, "-o", self.path("records"), str(LONG_LIMIT)),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   env=mpi_environment())
        deadline = time.monotonic() + 60
        while searched_so_far(self.path("records.resume")) == 0:
            self.assertIsNone(process.poll(), "the job ended before its first checkpoint")
            self.assertLess(time.monotonic(), deadline, "no checkpoint within a minute")
            time.sleep(0.05)
        return process

    def assert_ends_soon_non_zero(self, process):
        start = time.monotonic()
        _, errors = process.communicate(timeout=60)
        self.assertLess(time.monotonic() - start, ENDS_WITHIN, errors)
        self.assertNotEqual(process.returncode, 0, errors)
        return errors

    def assert_resumed_equals_uninterrupted(self, ranks):
        resumed = run_job(ranks, "--resume", "-o", self.path("records"), str(LONG_LIMIT))
        self.assertEqual(resumed.returncode, 0, resumed.stderr)
        self.assertEqual(self.read("records"), self.reference(LONG_LIMIT))
        checksum = REFERENCE_CHECKSUMS[LONG_LIMIT]
        self.assertEqual(checksum_said(resumed.stderr), (b"1", str(LONG_LIMIT).encode(), checksum))
        self.assertEqual(checkpointed_checksum(self.path("records.resume")), checksum)

    def test_a_lost_rank_ends_the_job_and_resume_completes_it(self):
        for lost_rank in (2, 0):
            with self.subTest(lost_rank=lost_rank):
                process = self.start_long_job(3)
                ranks = rank_processes(process.pid)
                self.assertEqual(sorted(ranks), [0, 1, 2])
                os.kill(ranks[lost_rank], signal.SIGKILL)
                self.assert_ends_soon_non_zero(process)
                self.assert_resumed_equals_uninterrupted(2)
                os.remove(self.path("records"))
                os.remove(self.path("records.resume"))

    def test_ctrl_c_on_mpirun_stops_it_like_collatz_cli(self):
        process = self.start_long_job(2)
        process.send_signal(signal.SIGINT)
        errors = self.assert_ends_soon_non_zero(process)
        self.assertIn(b"collatz-mpi: stopped", errors)
        self.assert_resumed_equals_uninterrupted(3)

    def test_each_program_resumes_the_others_search(self):
        shorter, longer = str(10000000), str(1 << 27)
        expected = self.reference(int(longer))
        begun_by_cli = run_cli("-o", self.path("by-cli"), shorter)
        self.assertEqual(begun_by_cli.returncode, 0, begun_by_cli.stderr)
        resumed_by_mpi = run_job(2, "--resume", "-o", self.path("by-cli"), longer)
        self.assertEqual(resumed_by_mpi.returncode, 0, resumed_by_mpi.stderr)
        self.assertEqual(self.read("by-cli"), expected)

        begun_by_mpi = run_job(3, "-o", self.path("by-mpi"), shorter)
        self.assertEqual(begun_by_mpi.returncode, 0, begun_by_mpi.stderr)
        resumed_by_cli = run_cli("--resume", "-o", self.path("by-mpi"), longer)
        self.assertEqual(resumed_by_cli.returncode, 0, resumed_by_cli.stderr)
        self.assertEqual(self.read("by-mpi"), expected)

    def test_a_slice_from_the_published_list_extended_by_collatz_cli(self):
        first, middle, last = (1 << 28) + 1, 1 << 29, (1 << 29) + (1 << 28)
        sliced = run_job(3, "--from", str(first), "--known", PUBLISHED, "-o", self.path("slice"),
                         str(middle))
        self.assertEqual(sliced.returncode, 0, sliced.stderr)
        self.assertEqual(self.read("slice"), published_lines(PUBLISHED, middle, first))
        extended = run_cli("--resume", "-o", self.path("slice"), str(last))
        self.assertEqual(extended.returncode, 0, extended.stderr)
        self.assertEqual(self.read("slice"), published_lines(PUBLISHED, last, first))

    def test_a_slice_past_2_to_64_finds_the_published_record_there(self):
        record = 28019077177231758495
        first, last = record - (1 << 23), record + (1 << 23)
        sliced = run_job(3, "--from", str(first), "--known", PUBLISHED, "-o", self.path("slice"),
                         str(last))
        self.assertEqual(sliced.returncode, 0, sliced.stderr)
        self.assertEqual(self.read("slice"), published_lines(PUBLISHED, last, first))
        self.assertIn(f"steps\t{record}\t".encode(), self.read("slice"))

    def test_an_output_that_stalls_does_not_end_a_healthy_job(self):
        # The first checkpoint's fsync blocks for 5 s, as on a cluster file
        # system that stalls; the rank's answers queue meanwhile, unread.
        stalled = [MPIRUN, "-n", "2", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
                   "-e", "inject=fsync:delay_enter=5000000:when=3", COLLATZ_MPI, "--records",
                   "--rank-timeout", "2", "-o", self.path("records"), str(LONG_LIMIT)]
        result = subprocess.run(stalled, capture_output=True, timeout=300, env=mpi_environment())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read("records"), self.reference(LONG_LIMIT))

    def test_a_rank_that_hangs_after_the_last_block_ends_the_job(self):
        # Rank 1 is stopped once every rank has joined the job (rank 0 has
        # made the checkpoint) and, nearly always, before it has built its
        # tables and asked for a block: rank 0 then searches alone and waits
        # for rank 1 to end.
        process = subprocess.Popen(job(2, "--threads", "2", "--rank-timeout", "2", "-o",
                                       self.path("records"), str(1 << 30)),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   env=mpi_environment())
        try:
            deadline = time.monotonic() + 30
            while not os.path.exists(self.path("records.resume")):
                self.assertIsNone(process.poll(), "the job ended before its first checkpoint")
                self.assertLess(time.monotonic(), deadline, "no checkpoint within 30 s")
                time.sleep(0.005)
            os.kill(rank_processes(process.pid)[1], signal.SIGSTOP)
            _, errors = process.communicate(timeout=120)
        finally:
            process.kill()
            for pid in rank_processes(process.pid).values():
                os.kill(pid, signal.SIGKILL)
        self.assertNotEqual(process.returncode, 0, errors)
        self.assertIn(b"rank 1 ", errors)
        if b"rank 1 was told to end" in errors:
            self.assertEqual(self.read("records"), self.reference(1 << 30))

    def test_a_refused_file_ends_every_rank_with_status_2(self):
        with open(self.path("not-records"), "wb") as f:
            f.write(b"1\t1\t0\r\n2\t2\t1\r\n")
        refused = run_job(3, "--resume", "-o", self.path("not-records"), "1000")
        self.assertEqual(refused.returncode, 2, refused.stderr)
        self.assertEqual(self.read("not-records"), b"1\t1\t0\r\n2\t2\t1\r\n")
        # Nor is it a list of the records below a slice, nor is a slice without one searched.
        for arguments, said in ((["--known", self.path("not-records")], b"not-records, line 1: "),
                                ([], b"needs --known FILE")):
            with self.subTest(arguments=arguments):
                refused = run_job(3, "--from", "100", *arguments, "-o", self.path("slice"), "1000")
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(said, refused.stderr)
                self.assertFalse(os.path.exists(self.path("slice")))

    def test_a_held_search_is_neither_replaced_nor_searched_again(self):
        self.assertEqual(run_job(2, "-o", self.path("held"), "100000").returncode, 0)
        held = self.read("held") + self.read("held.resume")
        refused = run_job(3, "-o", self.path("held"), "1000")
        self.assertEqual(refused.returncode, 2, refused.stderr)
        self.assertIn(b"held holds a search of the steps,peak records from 1, searched up to 100000", refused.stderr)
        done = run_job(3, "--resume", "-o", self.path("held"), "1000")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b"already searched 1 .. 100000, which covers 1000; nothing to do", done.stderr)
        self.assertEqual(self.read("held") + self.read("held.resume"), held)

    def test_help_that_never_reaches_its_reader_is_a_failure(self):
        # Started alone: under mpirun the rank writes into mpirun's pipe, and
        # what becomes of the text after it is mpirun's.
        for option in ("--help", "--version"):
            with self.subTest(option=option), open("/dev/full", "wb") as full_device:
                printed = subprocess.run([COLLATZ_MPI, option], stdout=full_device,
                                         stderr=subprocess.PIPE, timeout=300, env=mpi_environment())
                self.assertEqual(printed.returncode, 1)
                self.assertIn(b"collatz-mpi: write error", printed.stderr)


if __name__ == "__main__":
    MPIRUN, COLLATZ_MPI, COLLATZ_CLI, PUBLISHED = (os.path.abspath(p) for p in sys.argv[1:5])
    del sys.argv[1:5]
    unittest.main(verbosity=2)
