#!/usr/bin/python3
"""The program as a screen reader meets it through AT-SPI, on the session bus in
DBUS_SESSION_BUS_ADDRESS and the X display in DISPLAY.

Like Orca, it first says on the bus that a screen reader runs, then starts the program, listens
to focus changes and reads the tree. Each time the focus moves into another window it announces
that window ("NAME, ROLE"), then the control that has the focus. Keys go in through XTEST: Tab
twice and Enter open About from the main window, Enter on OK closes it again.

Prints the announcements and the two windows' trees, and exits non-zero when they are not what a
user of a screen reader should meet.
usage: screen_reader.py PROGRAM XTEST_SCRIPT
"""
import os
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import Gio, GLib

TIMEOUT_MS = 60000

EXPECTED_ANNOUNCEMENTS = [
    "3x+1, frame",
    "Вычислить, push button",
    "Введите верхний предел для перебора, text",
    "Справка, push button",
    "About, dialog",
    "OK, push button",
    "3x+1, frame",
    "Справка, push button",
]
PROMPT = "Введите верхний предел для перебора"
EXPECTED_TREES = {
    "3x+1": ("frame", [
        ("push button", "Вычислить", []),
        ("text", PROMPT, []),
        ("label", PROMPT, []),
        ("push button", "Справка", []),
    ]),
    "About": ("dialog", [
        ("panel", "", [
            ("label", "Для первых n натуральных чисел определяется их поведение в задаче 3x+1. "
                      "Вы вводите n, а программа в файле Results.txt выводит достигаемые имим "
                      "пики и количество шагов до единицы", []),
            ("label", "https://example.org/collatz", []),
        ]),
        ("push button", "OK", []),
    ]),
}
# The keys of the walk, each sent once the announcement before it has come.
KEYS_AFTER = {
    "Вычислить, push button": ["Tab"],
    "Введите верхний предел для перебора, text": ["Tab"],
    "Справка, push button": ["Return"],
    "OK, push button": ["Return"],
}


def say_a_screen_reader_runs():
    """What Orca sets at its start, and what Qt's bridge waits for."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def tree(accessible):
    return [(child.getRoleName(), child.name, tree(child)) for child in accessible]


def window_of(accessible):
    while accessible.parent is not None and accessible.parent.getRole() != pyatspi.ROLE_APPLICATION:
        accessible = accessible.parent
    return accessible


class Reader:
    def __init__(self, xtest):
        self.xtest = xtest
        self.announcements = []
        self.trees = {}
        self.labelled_by = None
        self.window = None
        self.failure = None

    def on_focus(self, event):
        if not event.detail1:
            return
        try:
            self.take_focus(event.source)
        except Exception as error:  # report it rather than let the event loop swallow it
            self.failure = f"reading the focus failed: {error!r}"
            pyatspi.Registry.stop()

    def take_focus(self, focused):
        window = window_of(focused)
        if window != self.window:
            self.window = window
            self.announce(f"{window.name}, {window.getRoleName()}")
            self.trees.setdefault(window.name, (window.getRoleName(), tree(window)))
        said = f"{focused.name}, {focused.getRoleName()}"
        self.announce(said)
        if focused.getRole() == pyatspi.ROLE_TEXT:
            self.labelled_by = [target.name
                                for relation in focused.getRelationSet()
                                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                                for target in (relation.getTarget(i)
                                               for i in range(relation.getNTargets()))]
        if len(self.announcements) >= len(EXPECTED_ANNOUNCEMENTS):
            pyatspi.Registry.stop()
        elif said in KEYS_AFTER and self.announcements == EXPECTED_ANNOUNCEMENTS[:len(self.announcements)]:
            subprocess.run([sys.executable, self.xtest, "key", *KEYS_AFTER[said]], check=True)

    def announce(self, text):
        print(text, flush=True)
        self.announcements.append(text)


def main():
    program, xtest = sys.argv[1], sys.argv[2]
    say_a_screen_reader_runs()
    reader = Reader(xtest)
    pyatspi.Registry.registerEventListener(reader.on_focus, "object:state-changed:focused")

    def give_up():
        reader.failure = reader.failure or f"the walk did not end within {TIMEOUT_MS} ms"
        pyatspi.Registry.stop()
    GLib.timeout_add(TIMEOUT_MS, give_up)

    with tempfile.TemporaryDirectory() as work:
        tool = subprocess.Popen([program], cwd=work, stderr=subprocess.DEVNULL)
        try:
            pyatspi.Registry.start()
        finally:
            tool.terminate()
            tool.wait()

    failures = [reader.failure] if reader.failure else []
    if reader.announcements != EXPECTED_ANNOUNCEMENTS:
        failures.append(f"announced {reader.announcements}, not {EXPECTED_ANNOUNCEMENTS}")
    for name, expected in EXPECTED_TREES.items():
        print(f"{name}: {reader.trees.get(name)}")
        if reader.trees.get(name) != expected:
            failures.append(f"the window {name} reads as {reader.trees.get(name)}, not {expected}")
    if reader.labelled_by != [PROMPT]:
        failures.append(f"the limit box is labelled by {reader.labelled_by}, not by the prompt")
    for failure in failures:
        print(f"screen_reader: FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
