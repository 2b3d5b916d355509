#!/usr/bin/python3
"""The tool ignores its command line, and so does Qt: started with arguments, it shows the
same window as without them.

    arguments_check.py VISTARO

The tool is started once without arguments and once with a file's path, --help and Qt's own
options (-display of a display that does not exist, -platform offscreen, -stylesheet of a file
that would change the look, -reverse, -qwindowtitle), each under strace. Both times the window
must come up titled "Vistaro v0.1" and be the same pixels, and the second trace must show
neither the named file nor the style sheet opened.
Needs DISPLAY, strace, xdotool, python3-xlib and imagemagick.
"""

import os
import shutil
import sys
import tempfile

from tool_session import CheckFailed, differing_pixels, fail, grab, running, wlp_bytes


def traced(vistaro, log, arguments):
    """The tool under strace, every file it opens in the log; the tracer runs as a grandchild
    (-D), so the process started is the tool itself."""
    return ["strace", "-D", "-f", "-o", log, "-e", "trace=open,openat,openat2", vistaro,
            *arguments]


def run_with(vistaro, folder, name, arguments):
    """The window's grab and the trace's lines of one run."""
    log = os.path.join(folder, f"{name}.strace")
    with running(traced(vistaro, log, arguments)) as tool:
        picture = grab(tool, os.path.join(folder, f"{name}.png"))
    with open(log, encoding="utf-8", errors="replace") as lines:
        return picture, lines.read()


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    vistaro = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="vistaro-arguments-")
    try:
        pano = os.path.join(folder, "given.wlp")
        with open(pano, "wb") as out:
            out.write(wlp_bytes())
        style = os.path.join(folder, "given.qss")
        with open(style, "w", encoding="ascii") as out:
            out.write("* { background: #ff00ff; color: #00ff00; font-size: 30px; }\n")
        arguments = [pano, "--help", "-display", ":97", "-platform", "offscreen", "-stylesheet",
                     style, "-reverse", "-qwindowtitle", "Renamed"]
        plain, _ = run_with(vistaro, folder, "plain", [])
        given, trace = run_with(vistaro, folder, "given", arguments)
        difference = differing_pixels(given, plain)
        if difference:
            raise CheckFailed(f"with arguments the window differs: {difference}")
        for path in (pano, style):
            if path in trace:
                raise CheckFailed(f"the tool opened {path} named on its command line")
        print("ok with a path, --help and Qt's options: the same window, nothing named opened")
    except CheckFailed as failure:
        print(f"the grabs and traces are kept in {folder}", file=sys.stderr)
        fail(str(failure))
    shutil.rmtree(folder, ignore_errors=True)
    print("arguments check passed")


if __name__ == "__main__":
    main()
