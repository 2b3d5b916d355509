#!/usr/bin/python3
"""Drops files on an X11 window as a file manager does, through the XDND protocol.

    xdnd_drop.py [--title TITLE] [--timeout SECONDS] [--lossy] PATH...

Each PATH is taken as the file system's bytes (os.fsencode), so names that are not valid
UTF-8 travel as they are: the text/uri-list offered holds each path percent-encoded byte by
byte. With --lossy each byte sequence that is not UTF-8 goes as U+FFFD (%EF%BF%BD), as a Qt
file manager sends it after taking the name through a QString. The window is found as the
checks find theirs (tool_session.visible_windows). Exits 0 when the target accepted the drop
as a copy and said it finished, 1 when it refused or never answered, 2 when no such window is
shown.
Needs python3-xlib (Debian's /usr/bin/python3), xdotool and DISPLAY.
"""

import argparse
import os
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

from tool_session import CheckFailed, visible_windows, wait_until

XDND_VERSION = 5
URI_LIST = "text/uri-list"
# Bytes a file URL may carry unencoded; everything else goes as %XX.
UNRESERVED = frozenset(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/")


def lossy(path):
    """The path as a source that decoded it as UTF-8 sends it: U+FFFD for each bad sequence."""
    return path.decode("utf-8", "replace").encode("utf-8")


def uri_list(paths):
    """The text/uri-list bytes for these absolute paths, CR LF after each URL."""
    out = bytearray()
    for path in paths:
        out += b"file://"
        for byte in path:
            out += bytes([byte]) if byte in UNRESERVED else b"%%%02X" % byte
        out += b"\r\n"
    return bytes(out)


class Source:
    def __init__(self, dpy):
        self.dpy = dpy
        self.atom = lambda name: dpy.intern_atom(name)
        self.window = dpy.screen().root.create_window(
            -10, -10, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent,
            event_mask=X.PropertyChangeMask)
        self.data = b""
        self.requests = []

    def server_time(self):
        """A server timestamp: the time of a property change on our own window."""
        self.window.change_property(self.atom("VISTARO_XDND_TIME"), Xatom.STRING, 8, b"")
        self.dpy.flush()
        while True:
            ev = self.dpy.next_event()
            if ev.type == X.PropertyNotify and ev.window == self.window:
                return ev.time
            self.handle(ev)

    def send(self, target, name, data):
        message = event.ClientMessage(window=target, client_type=self.atom(name),
                                      data=(32, [self.window.id] + data))
        target.send_event(message, event_mask=X.NoEventMask)
        self.dpy.flush()

    def handle(self, ev):
        """Answers a request for the XdndSelection; returns a client message for us, else None."""
        if ev.type == X.SelectionRequest:
            self.answer(ev)
        elif ev.type == X.ClientMessage and ev.window == self.window:
            return ev
        return None

    def answer(self, ev):
        requestor = ev.requestor
        prop = ev.property or ev.target
        self.requests.append(self.dpy.get_atom_name(ev.target))
        if ev.selection != self.atom("XdndSelection"):
            prop = X.NONE
        elif ev.target == self.atom(URI_LIST):
            requestor.change_property(prop, ev.target, 8, self.data)
        elif ev.target == self.atom("TARGETS"):
            requestor.change_property(prop, Xatom.ATOM, 32,
                                      [self.atom("TARGETS"), self.atom(URI_LIST)])
        else:
            prop = X.NONE
        notify = event.SelectionNotify(time=ev.time, requestor=requestor.id,
                                       selection=ev.selection, target=ev.target, property=prop)
        requestor.send_event(notify, event_mask=X.NoEventMask)
        self.dpy.flush()

    def wait_for(self, name, deadline):
        """The next client message of this type sent to us, answering requests meanwhile."""
        wanted = self.atom(name)
        while time.monotonic() < deadline:
            while self.dpy.pending_events():
                ev = self.handle(self.dpy.next_event())
                if ev is not None and ev.client_type == wanted:
                    return ev
            time.sleep(0.01)
        return None


def drop(dpy, target, paths, timeout):
    source = Source(dpy)
    deadline = time.monotonic() + timeout
    aware = target.get_full_property(source.atom("XdndAware"), Xatom.ATOM)
    if aware is None or not aware.value:
        print(f"window 0x{target.id:x} is not XdndAware", file=sys.stderr)
        return 1
    version = min(XDND_VERSION, aware.value[0])

    source.data = uri_list(paths)
    stamp = source.server_time()
    source.window.set_selection_owner(source.atom("XdndSelection"), stamp)
    geometry = target.get_geometry()
    # The root's origin in the target's coordinates: minus the target's place on the screen.
    root_origin = target.translate_coords(dpy.screen().root, 0, 0)
    x = -root_origin.x + geometry.width // 2
    y = -root_origin.y + geometry.height // 2

    copy = source.atom("XdndActionCopy")
    source.send(target, "XdndEnter", [version << 24, source.atom(URI_LIST), 0, 0])
    source.send(target, "XdndPosition", [0, (x << 16) | y, stamp, copy])
    status = source.wait_for("XdndStatus", deadline)
    if status is None or not status.data[1][1] & 1:
        print("the target did not accept the drag" if status else "no XdndStatus", file=sys.stderr)
        source.send(target, "XdndLeave", [0, 0, 0, 0])
        return 1
    if status.data[1][4] != copy:
        print(f"the target wants {dpy.get_atom_name(status.data[1][4])}, not a copy",
              file=sys.stderr)
        source.send(target, "XdndLeave", [0, 0, 0, 0])
        return 1

    source.send(target, "XdndDrop", [0, stamp, 0, 0])
    finished = source.wait_for("XdndFinished", deadline)
    if finished is None:
        print("no XdndFinished", file=sys.stderr)
        return 1
    if version >= 5 and not finished.data[1][1] & 1:
        print("the target refused the drop", file=sys.stderr)
        return 1
    if URI_LIST not in source.requests:
        print("the target never asked for the uri-list", file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--title", default="Vistaro v0.1")
    parser.add_argument("--timeout", type=float, default=10.0)
    parser.add_argument("--lossy", action="store_true")
    parser.add_argument("paths", nargs="+", type=os.fsencode)
    args = parser.parse_args()
    paths = [os.path.abspath(path) for path in args.paths]
    if args.lossy:
        paths = [lossy(path) for path in paths]

    try:
        found = wait_until(lambda: visible_windows(args.title), args.timeout,
                           f"a window titled {args.title!r}")
    except CheckFailed as failure:
        print(failure, file=sys.stderr)
        return 2
    dpy = display.Display()
    return drop(dpy, dpy.create_resource_object("window", int(found[0])), paths, args.timeout)


if __name__ == "__main__":
    sys.exit(main())
