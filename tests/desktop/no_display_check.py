#!/usr/bin/python3
"""With no display to reach, the tool says so in one line and exits 1; whatever can still open a
window still does.

    no_display_check.py VISTARO

With neither DISPLAY nor WAYLAND_DISPLAY set, and with DISPLAY naming a display nobody serves,
the tool must print exactly one line on stderr, "vistaro: no display to open a window on" and
the reason, and exit 1: no abort, no core, none of Qt's advice to reinstall. Qt's offscreen
platform still starts it with no display at all, and a session whose WAYLAND_DISPLAY leads
nowhere still gets its window through DISPLAY, as Qt serves a Wayland session it has no plugin
for through XWayland.
Needs DISPLAY, xdotool and python3-xlib.
"""

import os
import subprocess
import sys

from tool_session import CheckFailed, fail, running

PREFIX = "vistaro: no display to open a window on ("
# A display number nobody serves here.
NOWHERE = ":4093"


def environment(**settings):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env.update(settings)
    return env


def expect_refused(what, env, reason):
    """The tool, started in env, must exit 1 with one line on stderr naming the reason."""
    out = subprocess.run([sys.argv[1]], env=env, stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, timeout=60)
    lines = out.stderr.splitlines()
    if out.returncode != 1 or len(lines) != 1 or not lines[0].startswith(PREFIX) or \
            reason not in lines[0] or "einstall" in out.stderr:
        raise CheckFailed(f"{what}: exit status {out.returncode}, stderr {out.stderr!r}; "
                          f"expected 1 and one line {PREFIX}...{reason}...)")
    print(f"ok {what}: {lines[0]!r}, exit status 1")


def expect_window(what, env):
    """The tool, started in env, shows its window (or, offscreen, keeps running)."""
    if env.get("QT_QPA_PLATFORM") == "offscreen":
        process = subprocess.Popen([sys.argv[1]], env=env, stdin=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
        try:
            _, err = process.communicate(timeout=3)
            raise CheckFailed(f"{what}: the tool ended with {process.returncode}: {err!r}")
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    else:
        with running([sys.argv[1]], env=env):
            pass
    print(f"ok {what}: the tool runs")


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    try:
        expect_refused("no display named", environment(),
                       "neither DISPLAY nor WAYLAND_DISPLAY is set")
        expect_refused(f"DISPLAY={NOWHERE}", environment(DISPLAY=NOWHERE), NOWHERE)
        expect_window("offscreen with no display", environment(QT_QPA_PLATFORM="offscreen"))
        expect_window("WAYLAND_DISPLAY leading nowhere beside a DISPLAY",
                      environment(DISPLAY=os.environ["DISPLAY"], WAYLAND_DISPLAY="wayland-4093",
                                  XDG_SESSION_TYPE="wayland"))
    except CheckFailed as failure:
        fail(str(failure))
    print("no display check passed")


if __name__ == "__main__":
    main()
