#!/usr/bin/python3
"""Drops of names a source has already lost, as a Qt file manager sends a Latin-1 name: each
byte that is not UTF-8 arrives as U+FFFD (%EF%BF%BD in the text/uri-list).

    lossy_drop_check.py VISTARO

The lossy name of the one file of its folder that decodes alike loads and is written. When
two files of the folder decode alike (caf\\xe9.wlp and caf\\xe8.wlp), the drop is refused with
"File open error", no file is left open, and no byte of either file changes.
Needs DISPLAY, xdotool, python3-xlib, dbus, at-spi2-core and python3-pyatspi.
"""

import os

from accessible_tree import Reader, on_own_session_bus, start_bus_launcher

on_own_session_bus()
launcher = start_bus_launcher()

from tool_session import (WRITE_BUTTON, CheckFailed, expect_changed_only,  # noqa: E402
                          run_check, wlp_bytes)


def make_file(path, seed):
    data = wlp_bytes(picture=b"pano.bmp", seed=seed)
    with open(path, "wb") as out:
        out.write(data)
    return data


def read(path):
    with open(path, "rb") as source:
        return source.read()


def check_one_alike(tool, reader, folder):
    os.mkdir(folder)
    path = os.path.join(folder, b"caf\xe9.wlp")
    original = make_file(path, seed=3)
    if not tool.drop(path, lossy=True):
        raise CheckFailed("the lossy drop of one file was refused")
    try:
        tool.no_box("Error")
    except CheckFailed:
        raise CheckFailed(f"the lossy drop of one file gave the box {reader.box_text('Error')!r}")
    tool.click(WRITE_BUTTON)
    reader.expect_box(tool, "Ok", "Data is written")
    data = read(path)
    expect_changed_only(original, data, ("sun position", "sun elevation"))
    if sorted(os.listdir(folder)) != [b"caf\xe9.wlp"]:
        raise CheckFailed(f"the folder now holds {sorted(os.listdir(folder))}")
    print("ok the lossy name of the one file that decodes alike loads and is written")


def check_two_alike(tool, reader, folder):
    os.mkdir(folder)
    names = [b"caf\xe9.wlp", b"caf\xe8.wlp"]
    originals = {name: make_file(os.path.join(folder, name), seed) for name, seed
                 in zip(names, (5, 7))}
    if not tool.drop(os.path.join(folder, names[0]), lossy=True):
        raise CheckFailed("the lossy drop of two alike was refused as a drag")
    reader.expect_box(tool, "Error", "File open error")
    tool.click(WRITE_BUTTON)
    reader.expect_box(tool, "Error", "No wlp file open")
    for name, original in originals.items():
        if read(os.path.join(folder, name)) != original:
            raise CheckFailed(f"{name!r} changed although the drop was refused")
    if sorted(os.listdir(folder)) != sorted(names):
        raise CheckFailed(f"the folder now holds {sorted(os.listdir(folder))}")
    print("ok two files that decode alike: refused, neither changed")


def check(tool, folder):
    folder = os.fsencode(folder)
    reader = Reader(tool.process.pid)
    check_one_alike(tool, reader, os.path.join(folder, b"one"))
    check_two_alike(tool, reader, os.path.join(folder, b"two"))


if __name__ == "__main__":
    run_check(__doc__, check, "lossy drop check passed",
              env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), services=[launcher])
