"""The real vistaro on an X display, driven from outside as a user would: XDND drops, clicks
and keys through xdotool, message boxes found by their captions; and the skeleton every check
shares (run_check).

Needs DISPLAY, xdotool and python3-xlib (Debian's /usr/bin/python3).
"""

import contextlib
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.protocol import event

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TITLE = "Vistaro v0.1"
CLIENT_EDGE = 2  # the sunken edge between the frame and the client area
# Client-area centres of the controls, from the tool's control table.
WRITE_BUTTON = (165 + 125 // 2, 225 + 30 // 2)
HELP_BUTTON = (165 + 125 // 2, 315 + 30 // 2)
EDITS = {name: (10 + 125 // 2, y + 25 // 2) for name, y in
         (("sun position", 20), ("sun elevation", 70), ("panorama file", 120),
          ("startpos", 170), ("sizing", 220))}
# The edits as a screen reader names them, by the frames around them, in the window's order.
FRAMES = ["Sun position", "Sun elevation", "Panorama file", "Startpos at feet", "Sizing factor",
          "unused", "unused"]

# The .wlp file as the checks know it: where each of the five fields lies and its format, in
# the order the tool reads and writes them.
FIELDS = {"sun position": (950, "<f"), "sun elevation": (954, "<f"),
          "panorama file": (359, "255s"), "startpos": (830, "<f"), "sizing": (842, "<f")}
# The tool refuses a file that ends before the last field.
WLP_SIZE_NEEDED = 958
# The lines around a box's parts when Ctrl+C copies it.
RULE = "-" * 27 + "\n"


class CheckFailed(Exception):
    pass


def _unwind(signum, _frame):
    raise SystemExit(128 + signum)


# The stage's timeout ends a check with SIGTERM: unwinding instead of dying on the spot lets the
# check end the tool and the services it started, each by its own process id.
signal.signal(signal.SIGTERM, _unwind)


def wlp_bytes(picture=b"my_pano.bmp", size=1200, seed=11, startpos=90.0, sizing=1.5,
              sun=(0.5, 0.25)):
    """A panorama file whose sun angles are no whole degrees, so a write changes their bytes."""
    state = seed
    data = bytearray()
    for _ in range(size):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        data.append(state >> 16 & 0xFF)
    for name, value in (("sun position", sun[0]), ("sun elevation", sun[1]),
                        ("startpos", startpos), ("sizing", sizing)):
        offset, form = FIELDS[name]
        struct.pack_into(form, data, offset, value)
    # Only the name and its NUL: the bytes after them stay as they were.
    offset = FIELDS["panorama file"][0]
    data[offset:offset + len(picture) + 1] = picture + b"\0"
    return bytes(data)


def field_bytes(*names):
    """The indices of the bytes that hold these fields."""
    return {offset + i for offset, form in (FIELDS[name] for name in names)
            for i in range(struct.calcsize(form))}


def expect_changed_only(original, data, names, label="the write"):
    """Raises CheckFailed unless the file kept its length and the bytes that changed, one at
    least, all lie in the named fields."""
    if len(data) != len(original):
        raise CheckFailed(f"{label} made the file {len(data)} bytes long, not {len(original)}")
    changed = {i for i in range(len(data)) if data[i] != original[i]}
    outside = sorted(changed - field_bytes(*names))
    if not changed or outside:
        raise CheckFailed(f"{label} changed bytes {outside[:8] or 'none'}, not only the "
                          f"{' and '.join(names)} fields")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=30).stdout.split()


def visible_windows(title):
    return xdotool("search", "--onlyvisible", "--name", f"^{title}$")


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise CheckFailed(f"timed out waiting for {what}")


def spoken(text):
    """CR LF becomes LF and a lone CR is dropped, for the label and for the clipboard."""
    return text.replace("\r\n", "\n").replace("\r", "")


def copied(caption, text):
    return RULE + caption + "\n" + RULE + spoken(text) + "\n" + RULE + "OK   \n" + RULE


class Clipboard:
    """Reads the CLIPBOARD selection as UTF-8 text, as a pasting program would."""

    def __init__(self):
        self.dpy = display.Display()
        self.window = self.dpy.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.clipboard = self.dpy.intern_atom("CLIPBOARD")
        self.utf8 = self.dpy.intern_atom("UTF8_STRING")
        self.target = self.dpy.intern_atom("VISTARO_CHECK_PASTE")

    def text(self, seconds=5):
        self.window.convert_selection(self.clipboard, self.utf8, self.target, X.CurrentTime)
        self.dpy.flush()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.dpy.pending_events():
                ev = self.dpy.next_event()
                if ev.type == X.SelectionNotify:
                    if ev.property == X.NONE:
                        return None
                    value = self.window.get_full_property(self.target, X.AnyPropertyType)
                    return value.value.decode("utf-8") if value is not None else None
            time.sleep(0.02)
        raise CheckFailed("no answer for the clipboard")

    def text_once_set(self, seconds=10):
        """The clipboard's text once some program holds it."""
        return wait_until(self.text, seconds, "a text on the clipboard")

    def text_once_it_is(self, expected, seconds=10):
        """The clipboard's text once it equals expected, or what it last held: a copy lands
        only when the tool has handled the key, and until then it holds the last one."""
        deadline = time.monotonic() + seconds
        got = self.text()
        while got != expected and time.monotonic() < deadline:
            time.sleep(0.05)
            got = self.text()
        return got


class ToolSession:
    """One run of the tool; `command` is the program and its arguments, and the process it
    starts is the tool's own."""

    def __init__(self, command, stderr=None, env=None):
        environment = dict(os.environ if env is None else env)
        environment.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                                        stderr=stderr)
        try:
            self.window = wait_until(lambda: visible_windows(TITLE), 30, "the main window")[0]
        except CheckFailed:
            self.kill()
            raise
        time.sleep(0.5)  # mapped is not yet painted and taking input
        self.dpy = display.Display()

    def origin(self):
        """The client area's top left on the screen. The server's own translation, as
        xdotool's geometry counts a window manager's frame twice."""
        root = self.dpy.screen().root
        window = self.dpy.create_resource_object("window", int(self.window))
        position = window.translate_coords(root, 0, 0)
        return -position.x + CLIENT_EDGE, -position.y + CLIENT_EDGE

    def click(self, point):
        x, y = self.origin()
        # No --sync: it waits for a motion that never comes when the pointer is there already.
        xdotool("mousemove", str(x + point[0]), str(y + point[1]), "sleep", "0.05", "click", "1")

    def type_into(self, field, text):
        """Replaces a field's text as a user does: click, select all, type."""
        self.click(EDITS[field])
        xdotool("key", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "20", text)
        time.sleep(0.2)

    def drop(self, *paths, lossy=False):
        """Drops these paths (bytes or str) through the XDND source; True when accepted. Lossy
        sends each name's bytes that are not UTF-8 as U+FFFD."""
        result = subprocess.run(
            ["/usr/bin/python3", os.path.join(HERE, "xdnd_drop.py"), "--title", TITLE,
             *(["--lossy"] if lossy else []), *[os.fsencode(p) for p in paths]], timeout=60)
        time.sleep(0.3)
        return result.returncode == 0

    def answer_box(self, caption, seconds=10):
        """Waits for a message box of this caption and presses Return on it."""
        print(f"  box {caption!r}", flush=True)
        box = wait_until(lambda: visible_windows(caption), seconds, f"a box {caption!r}")[0]
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "--clearmodifiers", "Return")
        wait_until(lambda: box not in visible_windows(caption), seconds,
                   f"the box {caption!r} to close")

    def no_box(self, caption, seconds=0.7):
        time.sleep(seconds)
        if visible_windows(caption):
            raise CheckFailed(f"a box {caption!r} appeared")

    def close(self, seconds=30):
        """Closes the main window as the window manager would, unless the tool has ended
        already; returns the exit code."""
        if self.process.poll() is not None:
            return self.process.returncode
        target = self.dpy.create_resource_object("window", int(self.window))
        protocols = self.dpy.intern_atom("WM_PROTOCOLS")
        delete = self.dpy.intern_atom("WM_DELETE_WINDOW")
        target.send_event(event.ClientMessage(window=target, client_type=protocols,
                                              data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                          event_mask=X.NoEventMask)
        self.dpy.flush()
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.kill()
            raise CheckFailed("the tool did not exit when its window was closed")

    def close_cleanly(self, seconds=30):
        """Closes the main window; the tool must exit with 0."""
        code = self.close(seconds)
        if code != 0:
            raise CheckFailed(f"the tool exited with {code}")

    def kill(self):
        """Ends the process this session started, by its id, and waits for it. A command that
        wraps the tool must leave the tool as that process (strace -D does)."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def grab(tool, path):
    """The window grabbed into the PNG file at path once painting has finished, by the desktop
    checks' own grab."""
    script = 'source "$1/scripts/lib/x11-session.sh" && grab_window "$2" "$3"'
    # A grab kept from an earlier run would pass for this one if no new grab could be taken.
    if os.path.exists(path):
        os.remove(path)
    out = subprocess.run(["bash", "-c", script, "bash", ROOT, str(tool.window), path],
                         capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise CheckFailed(f"the window could not be grabbed: {out.stderr.strip()}")
    return path


def image_size(path):
    return subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True,
                          text=True, timeout=60).stdout


def differing_pixels(a, b):
    """How two grabs differ, or None when they are the same pixels."""
    if image_size(a) != image_size(b):
        # compare would look for the smaller inside the larger
        return f"size {image_size(a)}, not {image_size(b)}"
    script = 'source "$1/scripts/lib/x11-session.sh" && differing_pixels "$2" "$3"'
    out = subprocess.run(["bash", "-c", script, "bash", ROOT, a, b], capture_output=True,
                         text=True, timeout=60)
    count = out.stdout.strip()
    if out.returncode != 0 or not count:
        return f"the grabs could not be compared: {out.stderr.strip() or 'no count'}"
    if count == "0":
        return None
    return f"{count} pixels differ" if count.isdigit() else count


def field(data, name):
    offset, form = FIELDS[name]
    return struct.unpack_from(form, data, offset)[0]


def fail(message):
    print(f"FAILED: {message}", file=sys.stderr)
    sys.exit(1)


@contextlib.contextmanager
def running(command, env=None, stderr=None, close_seconds=30):
    """One run of the tool for the block: started, its window shown; when the block ends the
    window is closed and the tool must exit with 0. A block that raises kills the tool."""
    tool = ToolSession(command, stderr=stderr, env=env)
    try:
        yield tool
    except BaseException:
        tool.kill()
        raise
    tool.close_cleanly(close_seconds)


def run_check(usage, check, passed, env=None, command=None, stderr=None, services=()):
    """The skeleton of a check on one run of the tool, VISTARO its one argument (else prints
    `usage`): makes a scratch folder, starts the tool (as command(VISTARO, folder) when given),
    calls check(tool, folder), closes the window, and prints `passed`. A CheckFailed, or an
    exit code other than 0, prints FAILED and exits with 1. Either way the services (processes
    such as the accessibility bus) are terminated and the folder removed."""
    folder = tempfile.mkdtemp(prefix="vistaro-check-")
    try:
        if len(sys.argv) != 2:
            raise CheckFailed(usage)
        vistaro = sys.argv[1]
        with running(command(vistaro, folder) if command else [vistaro], env, stderr) as tool:
            check(tool, folder)
    except CheckFailed as failure:
        fail(str(failure))
    finally:
        for service in services:
            service.terminate()
            service.wait()
        shutil.rmtree(folder, ignore_errors=True)
    print(passed)
