#!/usr/bin/python3
"""A full run of the real tool, every box of it shown and answered, for the sanitizers.

    full_run.py VISTARO

Drops a missing file, a short file, /dev/full and a good file; writes without a file, with a
bad value, to /dev/full and for real; shows Help; closes the window. Fails when a box does
not come as expected, when the tool exits other than 0, or when its error output holds a
sanitizer report (a leak found by LeakSanitizer at exit included). Run it against the
sanitized build with ASAN_OPTIONS and LSAN_OPTIONS set. Needs DISPLAY, xdotool, python3-xlib.
"""

import os
import sys
import tempfile

from tool_session import (HELP_BUTTON, WLP_SIZE_NEEDED, WRITE_BUTTON, CheckFailed, field,
                          run_check, wlp_bytes)

# The tool's error output, where the sanitizers report.
ERRORS = tempfile.TemporaryFile()


def run(tool, folder):
    good = os.path.join(folder, "pano.wlp")
    with open(good, "wb") as out:
        out.write(wlp_bytes())
    short = os.path.join(folder, "short.wlp")
    with open(short, "wb") as out:
        out.write(wlp_bytes()[:WLP_SIZE_NEEDED - 1])

    tool.click(WRITE_BUTTON)
    tool.answer_box("Error")  # no wlp file open
    tool.click(HELP_BUTTON)
    tool.answer_box("Help")
    for path in (os.path.join(folder, "missing.wlp"), short):
        if not tool.drop(path):
            raise CheckFailed(f"the drop of {path} was refused")
        tool.answer_box("Error")  # file open error, file too short
    # Reads as zeros, refuses every write: loads, then the write fails. A refused drop would
    # leave no file open, and the "Error" box of that would pass for the failed write.
    if not os.access("/dev/full", os.R_OK | os.W_OK):
        raise CheckFailed("/dev/full cannot be opened for reading and writing here")
    if not tool.drop("/dev/full"):
        raise CheckFailed("the drop of /dev/full was refused")
    tool.no_box("Error")
    tool.type_into("panorama file", "p.bmp")  # all zeros would be refused as invalid
    tool.type_into("startpos", "90")
    tool.click(WRITE_BUTTON)
    tool.answer_box("Error")
    if not tool.drop(good):
        raise CheckFailed("the drop of a good file was refused")
    tool.no_box("Error")
    tool.type_into("sun position", "999")
    tool.click(WRITE_BUTTON)
    tool.answer_box("Invalid value")
    tool.type_into("sun position", "45")
    tool.click(WRITE_BUTTON)
    tool.answer_box("Ok")
    with open(good, "rb") as written:
        if abs(field(written.read(), "sun position") - 0.785398) > 1e-5:
            raise CheckFailed("the write did not store 45 degrees")
    tool.click(HELP_BUTTON)
    tool.answer_box("Help")


def error_output():
    ERRORS.seek(0)
    return ERRORS.read().decode("utf-8", "replace")


def check(tool, folder):
    """The run, then the close that LeakSanitizer checks, then the error output."""
    try:
        run(tool, folder)
        tool.close_cleanly(seconds=60)
    except CheckFailed:
        sys.stderr.write(error_output())
        raise
    report = error_output()
    if "ERROR: " in report or "runtime error" in report:
        sys.stderr.write(report)
        raise CheckFailed("the tool's error output holds a sanitizer report")


if __name__ == "__main__":
    run_check(__doc__, check, "full run passed: every box answered, exit 0, no sanitizer report",
              stderr=ERRORS)
