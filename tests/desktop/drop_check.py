#!/usr/bin/python3
"""Files of any name, dropped on the real tool through XDND, load and are written.

    drop_check.py VISTARO

For each name (Latin-1, spaces, '#', '%'): the drop is accepted as a copy, no "Error" box
appears, and "Write to file" changes exactly the sun fields of that file, which only a tool
that loaded it can do. A missing file must give the "Error" box, so the check can see one.
Needs DISPLAY, xdotool and python3-xlib.
"""

import math
import os

from tool_session import (WRITE_BUTTON, CheckFailed, expect_changed_only, field, run_check,
                          wlp_bytes)

NAMES = [b"caf\xe9.wlp", b"two words.wlp", b"no #1.wlp", b"100% sure.wlp", b"%41%zz #%.wlp"]


def check_name(tool, folder, name):
    path = os.path.join(folder, name)
    original = wlp_bytes(picture=b"pano.bmp")
    with open(path, "wb") as out:
        out.write(original)
    if not tool.drop(path):
        raise CheckFailed(f"the drop of {name!r} was refused")
    tool.no_box("Error")
    tool.click(WRITE_BUTTON)
    tool.answer_box("Ok")
    with open(path, "rb") as written:
        data = written.read()
    expect_changed_only(original, data, ("sun position", "sun elevation"),
                        f"the write to {name!r}")
    if not math.isclose(field(data, "sun position"), math.radians(28), rel_tol=1e-6):
        raise CheckFailed(f"{name!r}: the sun position written is {field(data, 'sun position')}")
    print(f"ok {name!r}: loaded and written")


def check(tool, folder):
    folder = os.fsencode(folder)
    if not tool.drop(os.path.join(folder, b"missing.wlp")):
        raise CheckFailed("the drop of a missing file was refused")
    tool.answer_box("Error")
    print("ok a missing file gives the error box")
    for name in NAMES:
        check_name(tool, folder, name)


if __name__ == "__main__":
    run_check(__doc__, check, "drop check passed")
