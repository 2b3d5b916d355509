#!/usr/bin/python3
"""Every file call of the real window's drop and Write failed in turn, under strace -f.

    window_fault_sweep.py VISTARO

An unfaulted run drops a panorama file and presses "Write to file", counting the calls on the
file from the drop's pread64 on; then each is failed alone, and pwrite64 and fdatasync from
each on, a fresh tool a run. The boxes are read with Ctrl+C. A run passes when strace failed
exactly the call meant, the tool exits with 0, and: a failed read at the drop says "File too
short for a wlp file", leaves no file open, and Write then says "No wlp file open"; otherwise
Write says "Data is written" with the new bytes, "File write error" with exactly the old ones,
or its second line with the file changed only inside the fields. Prints a table of every run.
Needs DISPLAY, strace, xdotool and python3-xlib.
"""

import os
import shutil
import sys
import tempfile

from strace_faults import exited_in, faults_from, injection_problem, logged_calls, \
    print_table, strace_command, unsynced
from tool_session import (FIELDS, WRITE_BUTTON, CheckFailed, Clipboard, ToolSession, copied,
                          field_bytes, visible_windows, wait_until, wlp_bytes, xdotool)

TOO_SHORT = "File too short for a wlp file"
WRITTEN = "Data is written"
WRITE_ERROR = "File write error"
NOT_PUT_BACK = ("File write error\r\nThe fields could not be put back: the file may hold part "
                "of the new values.")
TEXTS = {"Ok": (WRITTEN,), "Error": (TOO_SHORT, WRITE_ERROR, NOT_PUT_BACK, "No wlp file open",
                                     "File open error")}


def holds_open(pid, path):
    """True when the process has a descriptor on the file."""
    fds = f"/proc/{pid}/fd"
    for fd in os.listdir(fds):
        try:
            if os.readlink(os.path.join(fds, fd)) == os.path.realpath(path):
                return True
        except OSError:
            continue
    return False


class WindowSweep:
    def __init__(self, vistaro, folder):
        self.vistaro, self.folder = vistaro, folder
        self.path = os.path.join(folder, "window.wlp")
        self.log = os.path.join(folder, "strace.log")
        # Values the window shows rounded, so that Write changes four of the five fields.
        self.original = wlp_bytes(startpos=90.12345, sizing=1.23456)
        self.clipboard = Clipboard()
        self.rows = []
        self.failures = 0

    def read_box(self, tool, before):
        """The caption and text of the next box, copied with Ctrl+C, then answered."""
        caption = wait_until(lambda: [c for c in TEXTS if visible_windows(c)], 15, "a box")[0]
        box = visible_windows(caption)[0]
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "--clearmodifiers", "ctrl+c")
        got = wait_until(lambda: (lambda t: t if t != before else None)(self.clipboard.text()),
                         10, f"the box {caption!r} on the clipboard")
        xdotool("key", "--clearmodifiers", "Return")
        wait_until(lambda: box not in visible_windows(caption), 10, f"the box {caption!r} to close")
        for text in TEXTS[caption]:
            if got == copied(caption, text):
                return caption, text, got
        raise CheckFailed(f"a box {caption!r} copied as {got!r}")

    def run(self, fault=None):
        """One run on a fresh file: the boxes' texts, whether the file stayed open after the
        drop's box, the file's bytes and the logged calls."""
        with open(self.path, "wb") as out:
            out.write(self.original)
        tool = ToolSession(strace_command(self.log, self.path, fault, window=True) +
                           [self.vistaro])
        texts = []
        still_open = False
        try:
            if not tool.drop(self.path):
                raise CheckFailed("the drop was refused")
            copy = None
            if fault is not None and fault.call == "pread64" and fault.nth == 1:
                _, text, copy = self.read_box(tool, copy)
                texts.append(text)
                still_open = holds_open(tool.process.pid, self.path)
            tool.click(WRITE_BUTTON)
            _, text, copy = self.read_box(tool, copy)
            texts.append(text)
            code = tool.close()
            if code != 0:
                raise CheckFailed(f"the tool exited with {code}")
            wait_until(lambda: exited_in(self.log, tool.process.pid), 10, "strace's last line")
        except BaseException:
            tool.kill()
            raise
        with open(self.path, "rb") as written:
            data = written.read()
        return texts, still_open, data, logged_calls(self.log)

    def judge(self, fault, texts, still_open, data, calls, new_bytes):
        problem = injection_problem(calls, fault)
        if problem:
            return f"strace: {problem}"
        if len(data) != len(self.original):
            return f"file size now {len(data)}"
        if unsynced(calls) and NOT_PUT_BACK not in texts:
            return "a write the system took was not synced after, and no box says so"
        if fault.call == "pread64" and fault.nth == 1 and not fault.onward:
            if texts != [TOO_SHORT, "No wlp file open"]:
                return f"a failed read at the drop gave {texts}"
            if still_open:
                return "the refused file stayed open"
            return None if data == self.original else "the file changed"
        if len(texts) != 1:
            return f"boxes {texts}"
        if texts[0] == WRITTEN:
            return None if data == new_bytes else "written without the new bytes"
        if texts[0] == WRITE_ERROR:
            return None if data == self.original else "a write error without the old bytes"
        if texts[0] == NOT_PUT_BACK:
            changed = {i for i in range(len(data)) if data[i] != self.original[i]}
            return None if not changed - field_bytes(*FIELDS) else "bytes outside the fields"
        return f"Write said {texts[0]!r}"

    def sweep(self):
        texts, _, new_bytes, calls = self.run()
        if texts != [WRITTEN] or new_bytes == self.original:
            raise CheckFailed(f"the unfaulted run gave {texts}")
        first_read = next(i for i, (name, _) in enumerate(calls) if name == "pread64")
        for fault in faults_from(calls, first_read):
            texts, still_open, data, calls = self.run(fault)
            problem = self.judge(fault, texts, still_open, data, calls, new_bytes)
            came = "new" if data == new_bytes else "old" if data == self.original else "mixed"
            said = " / ".join(t.split("\r\n")[-1] for t in texts)
            self.rows.append(("window", str(fault), f"{came} {said}", problem or "ok"))
            if problem:
                self.failures += 1
                print(f"FAILED: {fault}: {problem}", file=sys.stderr)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = tempfile.mkdtemp(prefix="vistaro-sweep-")
    try:
        sweep = WindowSweep(sys.argv[1], folder)
        sweep.sweep()
    except CheckFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print_table("the window, each file call from the drop's read on failed with EIO "
                "(file's bytes, boxes):", sweep.rows)
    if sweep.failures:
        print(f"FAILED: {sweep.failures} of {len(sweep.rows)} runs", file=sys.stderr)
        return 1
    print(f"window fault sweep passed: {len(sweep.rows)} runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
