"""What the process tests of a records search share: the published records as
the program writes them, and a scratch folder for each test's files."""

import os
import tempfile
import unittest


def published_lines(table, last, first=1):
    """The rows of the published list TABLE for numbers FIRST .. LAST, in the
    program's line format: what a search of them from the records below
    FIRST writes."""
    lines = []
    with open(table, encoding="ascii") as rows:
        next(rows)
        for row in rows:
            kind, n, peak, steps = row.rstrip("\n").split("\t")
            if first <= int(n) <= last:
                lines.append(f"{kind}\t{n}\t{peak}\t{steps}\r\n")
    return "".join(lines).encode("ascii")


class ScratchFolderTest(unittest.TestCase):
    """A test whose files live in a folder of its own, gone after it."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()
