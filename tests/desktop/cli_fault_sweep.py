#!/usr/bin/python3
"""Every file call of the real vistaro-cli failed in turn, under strace.

    cli_fault_sweep.py VISTARO_CLI

For show, show --json, set and copy (FILE, and REF in runs of their own), an unfaulted run
counts the calls on the file; then each is failed alone, and pwrite64 and fdatasync from each
on. A run passes when strace failed exactly the call meant and the tool kept its word: status 0
with the new bytes and the line printed; status 1 with the old bytes and the reason on stderr
("File read error" for a read); status 2 only for a REF, the file untouched; a file left
changed only inside the fields, with stderr saying that putting them back failed. Prints a
table of every run.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from strace_faults import REASON, faults_from, injection_problem, logged_calls, print_table, \
    strace_command, unsynced
from tool_session import FIELDS, field_bytes, wlp_bytes

SET = ["set", "--sun-position", "10", "--sun-elevation", "20", "--panorama-file", "S1.bmp",
       "--start-position", "30", "--sizing-factor", "2"]
# What each sweep runs, {file} and {ref} standing for the paths; the file its calls are
# counted on.
COMMANDS = (
    ("show", ["show", "{file}"], "file"),
    ("show --json", ["show", "--json", "{file}"], "file"),
    ("set", SET + ["{file}"], "file"),
    ("copy FILE", ["copy", "--from", "{ref}", "--fields", "all", "{file}"], "file"),
    ("copy REF", ["copy", "--from", "{ref}", "--fields", "all", "{file}"], "ref"),
)
RUN_SECONDS = 10


class Sweep:
    def __init__(self, cli, folder):
        self.cli, self.folder = cli, folder
        self.original = wlp_bytes()
        # Every field of the reference differs from the file's, so a copy writes new bytes in each.
        self.reference = wlp_bytes(picture=b"S1.bmp", seed=12, startpos=30.0, sizing=2.0,
                                   sun=(1.0, 0.75))
        self.rows = []
        self.failures = 0

    def run(self, arguments, traced, fault=None):
        """One run on fresh files: (status, out, err, file bytes, ref bytes, logged calls,
        paths); status None for a run that did not end in time."""
        paths = {"file": os.path.join(self.folder, "swept.wlp"),
                 "ref": os.path.join(self.folder, "ref.wlp")}
        for name, data in (("file", self.original), ("ref", self.reference)):
            with open(paths[name], "wb") as out:
                out.write(data)
        log = os.path.join(self.folder, "strace.log")
        command = strace_command(log, paths[traced], fault) + [self.cli] + [
            paths.get(a[1:-1], a) if a.startswith("{") else a for a in arguments]
        try:
            done = subprocess.run(command, capture_output=True, timeout=RUN_SECONDS,
                                  env=dict(os.environ, LC_ALL="C.UTF-8"))
            status = done.returncode
            out, err = done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")
        except subprocess.TimeoutExpired:
            status, out, err = None, "", ""
        with open(paths["file"], "rb") as f:
            data = f.read()
        with open(paths["ref"], "rb") as f:
            ref = f.read()
        return status, out, err, data, ref, logged_calls(log), paths

    def judge(self, what, traced, fault, outcome, expected):
        """Why this run broke a promise, or None."""
        status, out, err, data, ref, calls, paths = outcome
        new_bytes, line = expected
        problem = injection_problem(calls, fault)
        if problem:
            return f"strace: {problem}"
        if status is None:
            return "hung"
        if ref != self.reference:
            return "REF changed"
        if len(data) != len(self.original):
            return f"file size now {len(data)}"
        if unsynced(calls) and "putting the fields back failed" not in err:
            return "a write the system took was not synced after, and stderr does not say so"
        read_fault = fault.call in ("read", "pread64")
        named = paths[traced]
        if status == 0:
            if data != new_bytes:
                return "status 0 without the new bytes"
            if out != line:
                return f"status 0, printed {out!r}"
            return None
        if status == 2:
            if traced != "ref" or data != self.original:
                return "status 2 but not for a failed REF with the file untouched"
            if f"vistaro-cli: {paths['ref']}: " not in err:
                return f"status 2, stderr {err!r}"
            return None
        if status != 1:
            return f"status {status}"
        if REASON not in err:
            return f"status 1, stderr {err!r} gives no reason"
        if read_fault and any(name == "pwrite64" for name, _ in calls):
            return "a write after a failed read"
        if read_fault and f"vistaro-cli: {named}: File read error ({REASON})\n" not in err:
            return f"a failed read said as {err!r}"
        if "--json" in what and read_fault and f'"error": "File read error ({REASON})"' not in out:
            return f"a failed read's JSON line is {out!r}"
        if data != self.original:
            changed = {i for i in range(len(data)) if data[i] != self.original[i]}
            if changed - field_bytes(*FIELDS):
                return "bytes outside the fields changed"
            if "putting the fields back failed" not in err:
                return "the file changed, and stderr does not say putting back failed"
        return None

    def sweep(self, what, arguments, traced):
        status, out, err, data, _, calls, _ = self.run(arguments, traced)
        if status != 0 or err:
            self.rows.append((what, "nothing", f"status {status} {err.strip()}", "FAILED"))
            self.failures += 1
            return
        expected = (data, out)
        for fault in faults_from(calls):
            outcome = self.run(arguments, traced, fault)
            problem = self.judge(what, traced, fault, outcome, expected)
            status, _, err, data, _, _, _ = outcome
            said = err.strip().split(": ", 2)[-1] if err else ""
            came = "old" if data == self.original else "new" if data == expected[0] else "mixed"
            came = f"{status} {came}"
            self.rows.append((what, str(fault), f"{came} {said}".strip(), problem or "ok"))
            if problem:
                self.failures += 1
                print(f"FAILED: {what}, {fault}: {problem}", file=sys.stderr)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = tempfile.mkdtemp(prefix="vistaro-sweep-")
    try:
        sweep = Sweep(sys.argv[1], folder)
        for what, arguments, traced in COMMANDS:
            sweep.sweep(what, arguments, traced)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print_table("vistaro-cli, each file call failed with EIO (status, file's bytes, message):",
                sweep.rows)
    if sweep.failures:
        print(f"FAILED: {sweep.failures} of {len(sweep.rows)} runs", file=sys.stderr)
        return 1
    print(f"cli fault sweep passed: {len(sweep.rows)} runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
