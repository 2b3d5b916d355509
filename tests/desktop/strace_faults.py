"""Failing one system call of the real tool at a time with strace, and reading what strace saw:
the runs, their logs and the table of what came of each, shared by the command-line sweep and
the window's. Needs strace.
"""

import re

# The file calls swept, as strace names them on amd64.
CALLS = ("openat", "newfstatat", "fstat", "read", "pread64", "pwrite64", "fdatasync", "close")
# Failed from the Nth on as well, so that putting the fields back fails too.
REPEATED = ("pwrite64", "fdatasync")
ERROR = "EIO"
REASON = "Input/output error"
# "1234  pread64(3</tmp/x/a.wlp>, ..." with or without the pid column of -f; strace ends a call
# it failed on purpose with "(INJECTED)".
LOGGED_CALL = re.compile(r"^(?:\d+\s+)?(\w+)\(")


class Fault:
    """One run's fault: `call` failed at its Nth invocation on the file, or from the Nth on."""

    def __init__(self, call, nth, onward=False):
        self.call, self.nth, self.onward = call, nth, onward

    def __str__(self):
        return f"{self.call} #{self.nth}{'+' if self.onward else ''}"

    def inject(self):
        return f"inject={self.call}:error={ERROR}:when={self.nth}{'+' if self.onward else ''}"


def strace_command(log, path, fault=None, window=False):
    """strace around a command: its log in `log`, only the calls on `path` traced, counted and
    failed. For the window, -f follows every thread, which count their calls apart, and -D keeps
    the traced program the process started; the command-line tool's strace is the process, and
    has written its whole log once it ends."""
    command = ["strace", "-y", "-q", "-o", log, "-P", path, "-e", "trace=" + ",".join(CALLS)]
    if window:
        command += ["-D", "-f"]
    if fault is not None:
        command += ["-e", fault.inject()]
    return command


def exited_in(log, pid):
    """True once the log says that process `pid` (traced with -f) has ended: the tracer, which
    -D detached, has logged all it saw."""
    ended = re.compile(rf"^{pid}\s+\+\+\+ (exited with|killed by) ")
    with open(log, encoding="utf-8", errors="replace") as lines:
        return any(ended.match(line) for line in lines)


def unsynced(calls):
    """True when a write the system took is followed by no sync the system did."""
    def last(name):
        return max((i for i, (other, hit) in enumerate(calls) if other == name and not hit),
                   default=-1)
    return last("pwrite64") > last("fdatasync")


def logged_calls(log):
    """(name, injected) of each call in the log, in order."""
    calls = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = LOGGED_CALL.match(line)
            if match and match.group(1) in CALLS:
                calls.append((match.group(1), "(INJECTED)" in line))
    return calls


def faults_from(calls, start=0):
    """Each call alone at each of its invocations from the `start`th logged call on, then the
    repeated ones from each of those on."""
    seen = {}
    faults = []
    onward = []
    for index, (name, _) in enumerate(calls):
        seen[name] = seen.get(name, 0) + 1
        if index >= start:
            faults.append(Fault(name, seen[name]))
            if name in REPEATED:
                onward.append(Fault(name, seen[name], True))
    return sorted(faults, key=lambda f: (CALLS.index(f.call), f.nth)) + onward


def injection_problem(calls, fault):
    """Why the log does not show this fault as injected, or None: a single fault shows exactly
    one injected call, the one named at its Nth; an onward one shows its first at the Nth."""
    injected = [i for i, (_, hit) in enumerate(calls) if hit]
    if not injected:
        return "no call was failed"
    if not fault.onward and len(injected) != 1:
        return f"{len(injected)} calls were failed, not one"
    first = injected[0]
    name = calls[first][0]
    nth = sum(1 for other, _ in calls[:first + 1] if other == name)
    if name != fault.call or nth != fault.nth:
        return f"the first failed call was {name} #{nth}"
    if any(calls[i][0] != fault.call for i in injected):
        return "a call of another name was failed"
    return None


def print_table(title, rows):
    """rows: (what was run, what was failed, what came of it, verdict)."""
    print(title)
    widths = [max(len(str(row[i])) for row in rows) for i in range(3)]
    for row in rows:
        print(f"  {row[0]:<{widths[0]}}  {row[1]:<{widths[1]}}  {row[2]:<{widths[2]}}  {row[3]}")
