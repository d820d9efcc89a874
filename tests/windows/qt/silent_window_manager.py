#!/usr/bin/python3
"""A window manager that offers to tell a window's frame before mapping it and
never answers: it maps and configures windows as asked, and prints the id of
each window whose frame is asked for, one line each, on standard output.
It prints "ready" once it manages the display in DISPLAY.
"""
import sys
from Xlib import X, Xatom, display

connection = display.Display()
root = connection.screen().root
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
connection.sync()

check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
supportingCheck = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
frameRequest = connection.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
for window in (root, check):
    window.change_property(supportingCheck, Xatom.WINDOW, 32, [check.id])
root.change_property(connection.intern_atom("_NET_SUPPORTED"), Xatom.ATOM, 32, [frameRequest])
connection.sync()
print("ready", flush=True)

while True:
    event = connection.next_event()
    if event.type == X.MapRequest:
        event.window.map()
    elif event.type == X.ConfigureRequest:
        values = {}
        for name, flag in (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                           ("height", X.CWHeight), ("border_width", X.CWBorderWidth)):
            if event.value_mask & flag:
                values[name] = getattr(event, name)
        event.window.configure(**values)
    elif event.type == X.ClientMessage and event.client_type == frameRequest:
        print(hex(event.window.id), flush=True)
    connection.flush()
