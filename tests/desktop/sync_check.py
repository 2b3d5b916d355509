#!/usr/bin/python3
""""Data is written" comes only after the file is synced: the real tool under strace.

    sync_check.py VISTARO

Drops a panorama file through XDND, presses "Write to file" and, once the "Ok" box shows,
reads the system calls the tool made so far: every write to the file's descriptor must be
followed by an fsync or fdatasync of that descriptor before the box appeared.
Needs DISPLAY, strace, xdotool and python3-xlib.
"""

import os
import re

from tool_session import (WRITE_BUTTON, CheckFailed, run_check, visible_windows, wait_until,
                          wlp_bytes)

TRACED = "lseek,write,pwrite64,fsync,fdatasync"
# "1234  write(7</tmp/x/sync.wlp>, ..." with or without the pid column of -f.
CALL = re.compile(r"^(?:\d+\s+)?(\w+)\((\d+)<([^>]*)>")


def calls_on(log_path, file_path):
    """The (name, fd) of each traced call on this file, in the order the tool made them."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        found = []
        for line in log:
            match = CALL.match(line)
            if match and match.group(3) == os.path.realpath(file_path):
                found.append((match.group(1), match.group(2)))
        return found


def traced(vistaro, folder):
    """The tool under strace, its log in the folder. The tracer runs as a grandchild (-D), so
    the process started is the tool itself and ending it ends the tool; a killed tracer would
    leave it running."""
    return ["strace", "-D", "-f", "-y", "-o", os.path.join(folder, "strace.log"), "-e",
            f"trace={TRACED}", vistaro]


def check(tool, folder):
    path = os.path.join(folder, "sync.wlp")
    with open(path, "wb") as out:
        out.write(wlp_bytes())
    if not tool.drop(path):
        raise CheckFailed("the drop was refused")
    tool.no_box("Error")
    tool.click(WRITE_BUTTON)
    wait_until(lambda: visible_windows("Ok"), 10, 'the "Ok" box')
    # The box is up: what the tool did before showing it is in the log now.
    seen = calls_on(os.path.join(folder, "strace.log"), path)
    tool.answer_box("Ok")
    writes = [i for i, (name, _) in enumerate(seen) if name in ("write", "pwrite64")]
    if len(writes) != 5:
        raise CheckFailed(f"expected the five field writes before the box, saw {seen}")
    fd = seen[writes[-1]][1]
    syncs = [i for i, (name, on) in enumerate(seen)
             if name in ("fsync", "fdatasync") and on == fd and i > writes[-1]]
    if not syncs:
        raise CheckFailed(f"no sync of descriptor {fd} after its last write: {seen}")
    print(f"ok five writes, then {seen[syncs[0]][0]} on descriptor {fd}, then the box")


if __name__ == "__main__":
    run_check(__doc__, check, "sync check passed", command=traced)
