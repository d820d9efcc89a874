#!/usr/bin/python3
"""Input as a user's, through the X server's XTEST extension, on the display in DISPLAY.

usage: xtest.py click X Y | xtest.py move X Y | xtest.py type TEXT
       xtest.py key KEYSYM...   (pressed together, released in reverse order)
"""
import sys
import time
from Xlib import X, XK, display
from Xlib.ext import xtest

connection = display.Display()
if not connection.query_extension("XTEST"):
    sys.exit("the X server has no XTEST extension")

def keycode(name):
    return connection.keysym_to_keycode(XK.string_to_keysym(name))

def chord(names):
    codes = [keycode(name) for name in names]
    for code in codes:
        xtest.fake_input(connection, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(connection, X.KeyRelease, code)

command, arguments = sys.argv[1], sys.argv[2:]
if command == "click":
    xtest.fake_input(connection, X.MotionNotify, x=int(arguments[0]), y=int(arguments[1]))
    connection.sync()
    time.sleep(0.1)  # let the window see the pointer arrive before the press
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
elif command == "move":
    xtest.fake_input(connection, X.MotionNotify, x=int(arguments[0]), y=int(arguments[1]))
elif command == "key":
    chord(arguments)
elif command == "type":
    for character in arguments[0]:
        chord([character])
connection.sync()
