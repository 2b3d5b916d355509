#!/usr/bin/python3
"""Every message box of the real tool, read through AT-SPI as a screen reader reads it.

    screen_reader_check.py VISTARO

Runs the tool on a session bus of its own with at-spi2-core's bus launcher and Qt's bridge
switched on, then reads the tool's accessible tree: the main window named by its title, each
edit by the frame around it, and each box a dialog named by its caption, active, holding a
label named exactly by its text and a focused "OK" button, announced by the window
activation and focus events that make a screen reader speak it unasked. Ctrl+C on each box must put the
box on the clipboard as Windows copies it (LF line breaks). Files reach the tool by XDND drops.
Needs DISPLAY, dbus, at-spi2-core, python3-pyatspi, python3-xlib and xdotool.
"""

import os
import time

from accessible_tree import Reader, on_own_session_bus, role, start_bus_launcher, walk

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

on_own_session_bus()
launcher = start_bus_launcher()

import pyatspi  # noqa: E402  (needs the session bus above)
from gi.repository import GLib  # noqa: E402

from tool_session import (FRAMES, WLP_SIZE_NEEDED, CheckFailed, Clipboard,  # noqa: E402
                          copied, run_check, spoken, wait_until, wlp_bytes, xdotool)


def help_text():
    """The text the Help box must show, written out once for every test; lines end in CR LF."""
    with open(os.path.join(ROOT, "tests", "support", "help_box.txt"), encoding="utf-8",
              newline="") as expected:
        return expected.read().replace("\r", "").replace("\n", "\r\n")


class Events:
    """The events a screen reader speaks from unasked: a window activated, a control focused."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.record, "window:activate",
                                               "object:state-changed:focused")

    def record(self, ev):
        try:
            self.seen.append((ev.type, role(ev.source), ev.source.name, ev.detail1))
        except Exception:  # a source gone meanwhile
            pass

    def wait_for(self, wanted, seconds=10):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            if wanted in self.seen:
                return
            time.sleep(0.02)
        raise CheckFailed(f"no event {wanted}; seen {self.seen}")

    def clear(self):
        self.seen.clear()


def states(node):
    return node.getState()


def check_main_window(reader):
    frame = reader.one("frame", "Vistaro v0.1", seconds=30)
    edits = [n.name for n in walk(frame) if role(n) == "text"]
    if edits != FRAMES:
        raise CheckFailed(f"the edits are named {edits}")
    buttons = [n.name for n in walk(frame) if role(n) == "push button"]
    if buttons != ["Write to file", "unused", "Help"]:
        raise CheckFailed(f"the buttons are named {buttons}")
    print("ok the main window, its edits and buttons are named")


def check_box(reader, clipboard, events, caption, text):
    """Reads the open box as a screen reader would, copies it with Ctrl+C, presses OK."""
    events.wait_for(("window:activate", "dialog", caption, 0))
    events.wait_for(("object:state-changed:focused", "push button", "OK", 1))
    dialog = wait_until(lambda: [d for d in reader.find("dialog") if d.name == caption], 10,
                        f"a box {caption!r}")[0]
    wait_until(lambda: states(dialog).contains(pyatspi.STATE_ACTIVE), 10,
               f"the box {caption!r} to be active")
    labels = [n.name for n in walk(dialog) if role(n) == "label" and n.name]
    if labels != [spoken(text)]:
        raise CheckFailed(f"box {caption!r} reads {labels!r}, not {spoken(text)!r}")
    buttons = [n for n in walk(dialog) if role(n) == "push button"]
    if [b.name for b in buttons] != ["OK"] or not states(buttons[0]).contains(
            pyatspi.STATE_FOCUSED):
        raise CheckFailed(f"box {caption!r} has buttons {[b.name for b in buttons]}, "
                          "or OK is not focused")
    # The bridge can announce the box before the X server has moved the input focus to it; a
    # key sent earlier would reach the window behind.
    wait_until(lambda: xdotool("getwindowfocus", "getwindowname") == caption.split(), 10,
               f"the input focus on the box {caption!r}")
    xdotool("key", "--clearmodifiers", "ctrl+c")
    expected = copied(caption, text)
    got = clipboard.text_once_it_is(expected)
    if got != expected:
        raise CheckFailed(f"Ctrl+C on box {caption!r} copied {got!r}, not {expected!r}")
    buttons[0].queryAction().doAction(0)
    wait_until(lambda: not [d for d in reader.find("dialog") if d.name == caption], 10,
               f"the box {caption!r} to close")
    events.clear()
    print(f"ok box {caption!r}: {spoken(text)[:40]!r} read and copied ({len(got)} chars)")


def open_file_bytes(pid, *paths):
    """What the tool's open file, found by any of these names, holds: read through its
    descriptor, also when no name reaches it any more."""
    names = {os.path.realpath(p) for p in paths}
    names |= {name + " (deleted)" for name in names}
    fds = f"/proc/{pid}/fd"
    for fd in os.listdir(fds):
        try:
            target = os.readlink(os.path.join(fds, fd))
        except OSError:
            continue
        if target in names:
            with open(os.path.join(fds, fd), "rb") as held:
                return held.read()
    raise CheckFailed(f"the tool holds no descriptor on {paths}")


def check_parted_files(tool, reader, clipboard, events, folder):
    """A file replaced, removed or moved away by another program after the drop: "Write to
    file" says "File write error", and no byte of any file involved changes."""
    elsewhere = os.path.join(folder, "elsewhere")
    os.mkdir(elsewhere)

    def replace(path):
        with open(path + ".new", "wb") as out:
            out.write(wlp_bytes(b"theirs.bmp", seed=23))
        os.rename(path + ".new", path)

    def move(path):
        os.rename(path, os.path.join(elsewhere, os.path.basename(path)))

    for what, part in (("replaced", replace), ("removed", os.remove), ("moved away", move)):
        path = os.path.join(folder, f"{what.split()[0]}.wlp")
        original = wlp_bytes(seed=29)
        with open(path, "wb") as out:
            out.write(original)
        if not tool.drop(path):
            raise CheckFailed(f"the drop of the file to be {what} was refused")
        part(path)
        at_path = open(path, "rb").read() if os.path.exists(path) else None
        moved = os.path.join(elsewhere, os.path.basename(path))
        reader.set_text("Sun position", "90")
        reader.press("push button", "Write to file")
        check_box(reader, clipboard, events, "Error", "File write error")
        if open_file_bytes(tool.process.pid, path, moved) != original:
            raise CheckFailed(f"the {what} file's own bytes changed")
        if at_path is not None and open(path, "rb").read() != at_path:
            raise CheckFailed(f"the file now at the {what} file's path changed")
        if os.path.exists(moved) and open(moved, "rb").read() != original:
            raise CheckFailed(f"the {what} file changed where it went")
        print(f"ok a file {what} after its drop is not written")


def check(tool, folder):
    reader = Reader(tool.process.pid)
    clipboard = Clipboard()
    events = Events()
    check_main_window(reader)

    reader.press("push button", "Help")
    check_box(reader, clipboard, events, "Help", help_text())
    reader.press("push button", "Write to file")
    check_box(reader, clipboard, events, "Error", "No wlp file open")

    if not tool.drop(os.path.join(folder, "missing.wlp")):
        raise CheckFailed("the drop of a missing file was refused")
    check_box(reader, clipboard, events, "Error", "File open error")
    short = os.path.join(folder, "short.wlp")
    with open(short, "wb") as out:
        out.write(wlp_bytes()[:WLP_SIZE_NEEDED - 1])
    if not tool.drop(short):
        raise CheckFailed("the drop of a short file was refused")
    check_box(reader, clipboard, events, "Error", "File too short for a wlp file")

    good = os.path.join(folder, "good.wlp")
    with open(good, "wb") as out:
        out.write(wlp_bytes())
    if not tool.drop(good):
        raise CheckFailed("the drop of a good file was refused")
    # Each field made bad in turn, then mended, gives each "Invalid value" box in order.
    bad = [("Sun position", "400", "10"), ("Sun elevation", "100", "10"),
           ("Panorama file", "", "pano.bmp"), ("Startpos at feet", "0", "90"),
           ("Sizing factor", "x", "1.5")]
    for frame, wrong, _ in bad:
        reader.set_text(frame, wrong)
    for (frame, _, right), named in zip(bad, ["Sun position", "Sun elevation",
                                              "Panorama file", "Starting position",
                                              "Sizing factor"]):
        reader.press("push button", "Write to file")
        check_box(reader, clipboard, events, "Invalid value", named)
        reader.set_text(frame, right)
    reader.press("push button", "Write to file")
    check_box(reader, clipboard, events, "Ok", "Data is written")
    check_parted_files(tool, reader, clipboard, events, folder)

    # /dev/full opens for update and reads zeros, but takes no write. Refused, it would leave
    # the moved-away file open, whose write gives the same box.
    if not tool.drop("/dev/full"):
        raise CheckFailed("the drop of /dev/full was refused")
    for frame, _, right in bad:
        reader.set_text(frame, right)
    reader.press("push button", "Write to file")
    check_box(reader, clipboard, events, "Error", "File write error")


if __name__ == "__main__":
    run_check(__doc__, check, "screen reader check passed",
              env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), services=[launcher])
