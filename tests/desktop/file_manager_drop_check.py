#!/usr/bin/python3
"""A Latin-1 name dragged onto the real tool from a real file manager, with the mouse.

    file_manager_drop_check.py VISTARO thunar|pcmanfm-qt

Runs openbox and the file manager on a session bus of their own, with a private HOME and XDG
folders, in a folder holding caf\\xe9.wlp (byte E9, not UTF-8). The file's place on the screen
comes from the file manager's accessible tree (Thunar shows it in its details view; as root a
warning bar above it moves it down). xdotool's mouse presses on it, moves in steps onto the
tool and releases: the tool must load the file, and a typed sizing factor must be written to
it in place. On failure the file manager's and openbox's logs are printed and their folder,
with a frame grabbed during the drag, is kept.
Needs DISPLAY, xdotool, python3-xlib, dbus, at-spi2-core, python3-pyatspi, imagemagick,
openbox and the file manager.
"""

import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from accessible_tree import Reader, on_own_session_bus, start_bus_launcher

FILE_MANAGERS = ("thunar", "pcmanfm-qt")
NAME = b"caf\xe9.wlp"


def private_home():
    """A HOME and XDG folders of the check's own, set before the session bus starts so that
    the services it starts (Thunar's xfconfd) use them too; made once, before the re-exec."""
    folder = os.environ.get("VISTARO_FM_FOLDER")
    if folder is None:
        folder = tempfile.mkdtemp(prefix="vistaro-fm-")
        for sub in ("config", "data", "cache", "runtime", "files"):
            os.mkdir(os.path.join(folder, sub), 0o700)
        os.environ.update(VISTARO_FM_FOLDER=folder, HOME=folder,
                          XDG_CONFIG_HOME=os.path.join(folder, "config"),
                          XDG_DATA_HOME=os.path.join(folder, "data"),
                          XDG_CACHE_HOME=os.path.join(folder, "cache"),
                          XDG_RUNTIME_DIR=os.path.join(folder, "runtime"))
    return folder


if len(sys.argv) != 3 or sys.argv[2] not in FILE_MANAGERS:
    print(__doc__, file=sys.stderr)
    sys.exit(1)
FOLDER = private_home()
on_own_session_bus()
launcher = start_bus_launcher()

import pyatspi  # noqa: E402  (needs the buses above)
from gi.repository import Gio, GLib  # noqa: E402
from Xlib import display  # noqa: E402

from tool_session import (WRITE_BUTTON, CheckFailed, expect_changed_only,  # noqa: E402
                          field, running, wait_until, wlp_bytes, xdotool)

# Thunar's icon view does not expose its items; its details view does, row by row.
THUNAR_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="thunar" version="1.0">
  <property name="default-view" type="string" value="ThunarDetailsView"/>
  <property name="last-view" type="string" value="ThunarDetailsView"/>
</channel>
"""
# An empty spot of the tool's client area, away from the edits, which take text drops.
DROP_POINT = (230, 160)
DRAG_STEPS = 25


def start(command, log_name, env=None):
    with open(os.path.join(FOLDER, log_name), "wb") as log:
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                env=env)


def start_openbox():
    """Openbox, once it manages the screen."""
    wm = start(["openbox"], "openbox.log")
    dpy = display.Display()
    root = dpy.screen().root
    check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")

    def managing():
        if wm.poll() is not None:
            raise CheckFailed(f"openbox exited with {wm.returncode}")
        prop = root.get_full_property(check, 0)
        if prop is None:
            return False
        try:
            name = dpy.create_resource_object("window", prop.value[0]).get_full_property(
                dpy.intern_atom("_NET_WM_NAME"), 0)
        except Exception:  # the window of an openbox gone
            return False
        return name is not None and bytes(name.value) == b"Openbox"

    wait_until(managing, 15, "openbox to manage the screen")
    return wm


def start_file_manager(name, files):
    if name == "thunar":
        settings = os.path.join(FOLDER, "config", "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(settings)
        with open(os.path.join(settings, "thunar.xml"), "w") as out:
            out.write(THUNAR_SETTINGS)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("NO_AT_BRIDGE", None)
    env.pop("QT_QPA_PLATFORM", None)
    return start([name, files], f"{name}.log", env)


def stop_bus_service(name):
    """Ends the service our session bus started under this name, and waits for it: Thunar's
    settings daemon saves into the private folder when it goes, even after the folder is
    removed, if left to end with the bus."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                              GLib.Variant("(s)", (name,)), None, Gio.DBusCallFlags.NONE, 5000,
                              None)
    except GLib.Error:  # never started
        return
    pid = reply.unpack()[0]
    os.kill(pid, signal.SIGTERM)
    wait_until(lambda: not os.path.exists(f"/proc/{pid}") or open(
        f"/proc/{pid}/stat").read().split(") ")[1].startswith("Z"), 10, f"{name} to end")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def what_the_view_shows(reader):
    """What the file manager's accessible tree holds now, for a check that found no item."""
    try:
        if reader.app() is None:
            return "the file manager has no accessible application on the bus"
        frames = [(f.name, extents(f)) for f in reader.find("frame")]
        items = [(n.name, extents(n)) for role in ("table cell", "list item")
                 for n in reader.find(role) if n.name]
    except Exception as error:  # the tree went away while read
        return f"its accessible tree could not be read ({error})"
    return f"its frames: {frames}; its named items: {items[:40]}"


def file_on_screen(reader, manager):
    """The centre of the file's item in the file manager's view, and the manager's frame."""
    def found():
        if manager.poll() is not None:
            raise CheckFailed(f"the file manager exited with {manager.returncode}")
        try:
            frames = [f for f in reader.find("frame") if extents(f)[2] > 0]
            items = [n for role in ("table cell", "list item") for n in reader.find(role)
                     if n.name.startswith("caf") and extents(n)[2] > 0 and extents(n)[3] > 0]
            return frames and items and (extents(items[0]), extents(frames[0]))
        except Exception:  # a node gone while the view fills
            return False

    try:
        item, frame = wait_until(found, 30, "the file's item in the file manager's view")
    except CheckFailed as failure:
        raise CheckFailed(f"{failure}; {what_the_view_shows(reader)}") from None
    x, y = item[0] + item[2] // 2, item[1] + item[3] // 2
    fx, fy, fw, fh = frame
    if not (fx <= x < fx + fw and fy <= y < fy + fh):
        raise CheckFailed(f"the file's item {item} lies outside the file manager's frame {frame}")
    return (x, y), frame


def place_beside(tool, frame):
    """Where the tool goes beside the file manager's frame, right or left, so that the drag
    passes over nothing else; as xdotool's windowmove arguments."""
    screen = tool.dpy.screen()
    width = 320 + 40
    if frame[0] + frame[2] + width <= screen.width_in_pixels:
        return str(frame[0] + frame[2] + 40), str(frame[1])
    if frame[0] - width >= 0:
        return str(frame[0] - width), str(frame[1])
    raise CheckFailed(f"no room for the tool beside the file manager's frame {frame}")


def drag(start_point, end_point):
    """Press, move in steps, release, as a hand does; grabs the screen halfway."""
    xdotool("mousemove", str(start_point[0]), str(start_point[1]), "sleep", "0.3",
            "mousedown", "1", "sleep", "0.3")
    for step in range(1, DRAG_STEPS + 1):
        x = start_point[0] + (end_point[0] - start_point[0]) * step // DRAG_STEPS
        y = start_point[1] + (end_point[1] - start_point[1]) * step // DRAG_STEPS
        xdotool("mousemove", str(x), str(y))
        time.sleep(0.04)
        if step == DRAG_STEPS // 2:
            grab_screen("drag.png")
    xdotool("sleep", "0.4", "mouseup", "1")


def box_text(reader, caption):
    try:
        return reader.box_text(caption, seconds=3)
    except CheckFailed:
        return "(unread)"


def grab_screen(name):
    subprocess.run(["import", "-window", "root", os.path.join(FOLDER, name)], timeout=30)


def drag_and_write(tool, point, frame):
    """Drags the file from the point in the file manager's view onto the tool, beside the
    frame; then a typed sizing factor is written."""
    xdotool("windowmove", "--sync", tool.window, *place_beside(tool, frame))
    time.sleep(0.3)
    origin = tool.origin()
    drag(point, (origin[0] + DROP_POINT[0], origin[1] + DROP_POINT[1]))
    reader = Reader(tool.process.pid)
    try:
        tool.no_box("Error", seconds=1.5)
    except CheckFailed:
        raise CheckFailed(f"the drop gave the box {box_text(reader, 'Error')!r}")
    tool.type_into("sizing", "2.5")
    tool.click(WRITE_BUTTON)
    try:
        tool.answer_box("Ok")
    except CheckFailed as failure:
        boxes = [(d.name, box_text(reader, d.name)) for d in reader.find("dialog")]
        raise CheckFailed(f"{failure} after the write; the tool shows the boxes {boxes}")


def check_drop(vistaro, manager_name):
    files = os.path.join(FOLDER, "files")
    path = os.path.join(os.fsencode(files), NAME)
    original = wlp_bytes(picture=b"pano.bmp")
    with open(path, "wb") as out:
        out.write(original)
    wm = start_openbox()
    manager = start_file_manager(manager_name, files)
    try:
        point, frame = file_on_screen(Reader(manager.pid), manager)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        with running([vistaro], env=env) as tool:
            try:
                drag_and_write(tool, point, frame)
            except CheckFailed:
                grab_screen("failure.png")  # before the tool goes, with whatever it shows
                raise
    except CheckFailed:
        if not os.path.exists(os.path.join(FOLDER, "failure.png")):  # not grabbed above
            grab_screen("failure.png")
        raise
    finally:
        for process in (manager, wm):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if manager_name == "thunar":
            stop_bus_service("org.xfce.Xfconf")
    if sorted(os.listdir(files)) != [os.fsdecode(NAME)]:
        raise CheckFailed(f"the folder now holds {sorted(os.listdir(files))}")
    with open(path, "rb") as written:
        data = written.read()
    expect_changed_only(original, data, ("sizing", "sun position", "sun elevation"))
    if field(data, "sizing") != 2.5 or not math.isclose(field(data, "sun position"),
                                                        math.radians(28), rel_tol=1e-6):
        raise CheckFailed(f"written: sizing {field(data, 'sizing')}, sun position "
                          f"{field(data, 'sun position')}")


def main():
    vistaro, manager = sys.argv[1:3]
    try:
        check_drop(vistaro, manager)
    except CheckFailed as failure:
        for log in (f"{manager}.log", "openbox.log"):
            if os.path.exists(os.path.join(FOLDER, log)):
                with open(os.path.join(FOLDER, log), errors="replace") as text:
                    print(f"--- {log}\n{text.read()}", file=sys.stderr)
        print(f"FAILED: {manager}: {failure}\n(its folder, with a frame of the drag, is kept "
              f"in {FOLDER})", file=sys.stderr)
        sys.exit(1)
    finally:
        launcher.terminate()
        launcher.wait()
    grabs = os.environ.get("VISTARO_CHECK_GRABS")
    if grabs:
        shutil.copy(os.path.join(FOLDER, "drag.png"), os.path.join(grabs, f"{manager}-drag.png"))
    shutil.rmtree(FOLDER, ignore_errors=True)
    print(f"ok {manager}: the dragged Latin-1 name loaded and a typed value was written")
    print("file manager drop check passed")


if __name__ == "__main__":
    main()
