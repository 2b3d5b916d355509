#!/usr/bin/python3
"""The real tool under the user locales people have, read and typed into from outside.

    locale_check.py VISTARO

Under each locale of scripts/lib/locales.sh (compiled into a private folder, LOCPATH), the
tool is started with LANG and LC_ALL set to it, a file is dropped, the five fields must read
exactly as under C ("180.000", "0.250"), "90.5" is typed into "Startpos at feet" and "1.5"
into "Sizing factor", and "Write to file" must write the very bytes it writes under C. The
window with the file loaded must be the same pixels as under C. Fields and boxes are read
through AT-SPI. With VISTARO_CHECK_GRABS set to a folder, each window grab is kept there as
a PNG; after a failure they are kept in the check's own folder.
Needs DISPLAY, xdotool, python3-xlib, dbus, at-spi2-core, python3-pyatspi, imagemagick and
the locales package (localedef).
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

from accessible_tree import Reader, on_own_session_bus, start_bus_launcher

on_own_session_bus()
launcher = start_bus_launcher()

from tool_session import (FRAMES, WRITE_BUTTON, CheckFailed, differing_pixels,  # noqa: E402
                          expect_changed_only, fail, field, grab, running, wait_until,
                          wlp_bytes)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# The fixture's fields as the tool shows them: 0.5 and 0.25 radians cut to whole degrees.
SHOWN = ["28", "14", "my_pano.bmp", "180.000", "0.250"]
TYPED = {"startpos": ("Startpos at feet", "90.5"), "sizing": ("Sizing factor", "1.5")}
# The fields the write may change: the four numbers (the picture's name is written unchanged).
NUMBERS = ("startpos", "sizing", "sun position", "sun elevation")


def private_locales():
    """The locales of the checks, compiled if missing; sets LOCPATH for the tool."""
    script = ('source "$1/scripts/lib/locales.sh" && ensure_private_locales >&2 && '
              'echo "$LOCPATH" && echo "${vistaro_test_locales[@]}"')
    out = subprocess.run(["bash", "-c", script, "bash", ROOT], capture_output=True, text=True,
                         timeout=600)
    if out.returncode != 0:
        raise CheckFailed(f"the locales could not be compiled: {out.stderr.strip()}")
    locpath, names = out.stdout.splitlines()
    os.environ["LOCPATH"] = locpath
    names = names.split()
    if names[0] != "C.UTF-8":
        raise CheckFailed("the first locale must be C.UTF-8, the one the others are held to")
    return names


def user_environment(name):
    env = dict(os.environ, LANG=name, LC_ALL=name, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("LANGUAGE", None)
    return env


def assert_in_effect(name, env):
    """The locale really loads, so a missing one fails instead of running the tool under C."""
    out = subprocess.run(["locale", "charmap", "decimal_point"], env=env, capture_output=True,
                         text=True, timeout=30)
    charmap, point = (out.stdout.splitlines() + ["", ""])[:2]
    comma = name.split(".")[0] in ("de_DE", "fr_FR", "tr_TR")
    if out.stderr or charmap != name.split(".")[1] or point != ("," if comma else "."):
        raise CheckFailed(f"{name} is not in effect: charmap {charmap!r}, decimal point "
                          f"{point!r} {out.stderr.strip()}")


def read_fields(reader):
    edits = [n.name for n in reader.find("text")]
    if edits != FRAMES:
        raise CheckFailed(f"the edits are {edits}, not {FRAMES}")
    return [reader.text_of(frame) for frame in FRAMES[:5]]


def check_written(data, original):
    expect_changed_only(original, data, NUMBERS)
    got = (field(data, "startpos"), field(data, "sizing"))
    if got != (90.5, 1.5):
        raise CheckFailed(f"start position and sizing factor written as {got}, not (90.5, 1.5)")
    for name, degrees in (("sun position", 28), ("sun elevation", 14)):
        if not math.isclose(field(data, name), math.radians(degrees), rel_tol=1e-6):
            raise CheckFailed(f"the {name} written is {field(data, name)}")


def run_under(vistaro, name, folder, grabs):
    """Loads, reads, types and writes under one locale; returns (the grab's PNG file, file
    bytes)."""
    env = user_environment(name)
    assert_in_effect(name, env)
    path = os.path.join(folder, f"{name}.wlp")
    original = wlp_bytes(startpos=180.0, sizing=0.25)
    with open(path, "wb") as out:
        out.write(original)
    with running([vistaro], env=env) as tool:
        reader = Reader(tool.process.pid)
        reader.one("frame", "Vistaro v0.1", seconds=30)
        if not tool.drop(path):
            raise CheckFailed("the drop was refused")
        wait_until(lambda: read_fields(reader)[0], 10, "the file's fields")
        picture = grab(tool, os.path.join(grabs, f"{name}.png"))
        shown = read_fields(reader)
        if shown != SHOWN:
            raise CheckFailed(f"the fields read {shown}, not {SHOWN}")
        for key, (frame, text) in TYPED.items():
            tool.type_into(key, text)
            got = reader.text_of(frame)
            if got != text:
                raise CheckFailed(f"{frame} reads {got!r} after typing {text!r}")
        tool.click(WRITE_BUTTON)
        reader.expect_box(tool, "Ok", "Data is written")
    with open(path, "rb") as written:
        data = written.read()
    check_written(data, original)
    return picture, data


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    folder = tempfile.mkdtemp(prefix="vistaro-locales-")
    grabs = os.environ.get("VISTARO_CHECK_GRABS") or folder
    os.makedirs(grabs, exist_ok=True)
    failed = []
    try:
        names = private_locales()
        reference = None
        for name in names:
            try:
                picture, data = run_under(sys.argv[1], name, folder, grabs)
                if reference is None:
                    reference = picture, data
                if data != reference[1]:
                    raise CheckFailed("the written file differs from the one written under C")
                difference = differing_pixels(picture, reference[0])
                if difference:
                    raise CheckFailed(f"the window differs from C's: {difference}")
                print(f"ok {name}: fields read as under C, 90.5 and 1.5 written, same pixels",
                      flush=True)
            except CheckFailed as failure:
                print(f"FAILED under {name}: {failure}", file=sys.stderr, flush=True)
                failed.append(name)
                if reference is None:
                    break
    except CheckFailed as failure:
        failed.append(str(failure))
    finally:
        launcher.terminate()
        launcher.wait()
    if failed:
        print(f"the grabs are kept in {grabs}", file=sys.stderr)
        fail(f"locale check failed under {', '.join(failed)}")
    shutil.rmtree(folder, ignore_errors=True)
    print("locale check passed")


if __name__ == "__main__":
    main()
