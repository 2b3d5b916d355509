"""Programs read as a screen reader reads them: a session bus of the check's own, at-spi2-core's
bus launcher on it, and the accessible tree of one process read through pyatspi.

Call on_own_session_bus() first and start_bus_launcher() before pyatspi is imported: it
finds the accessibility bus through the session bus when it loads.
Needs dbus, at-spi2-core and python3-pyatspi.
"""

import os
import subprocess
import sys
import time

from tool_session import CheckFailed, wait_until

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def on_own_session_bus():
    """Runs the calling script again inside dbus-run-session, once."""
    if os.environ.get("VISTARO_A11Y_BUS") == "1":
        return
    os.environ["VISTARO_A11Y_BUS"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])


def start_bus_launcher():
    """The accessibility bus, which the programs' bridges and pyatspi find through the session
    bus; the caller terminates it."""
    return subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def role(node):
    """The node's role by the name at-spi2-core gives it on Debian 12. Later versions call a
    push button "button"; the role is the same, and the checks name it one way."""
    import pyatspi  # only once the bus is there

    return "push button" if node.getRole() == pyatspi.ROLE_PUSH_BUTTON else node.getRoleName()


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


class Reader:
    """The accessible tree of the program of this process id."""

    def __init__(self, pid):
        self.pid = pid

    def app(self):
        import pyatspi  # only once the bus is there

        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def find(self, wanted_role, name=None):
        from gi.repository import GLib

        # A walk that meets an object going away (a box closing) fails; the next one reads
        # the tree as it is now.
        for _ in range(50):
            try:
                app = self.app()
                if app is None:
                    return []
                return [n for n in walk(app)
                        if role(n) == wanted_role and (name is None or n.name == name)]
            except GLib.GError:
                time.sleep(0.05)
        raise CheckFailed(f"the accessible tree kept changing while looking for a {wanted_role}")

    def one(self, role, name, seconds=10):
        return wait_until(lambda: self.find(role, name), seconds, f"a {role} {name!r}")[0]

    def press(self, role, name):
        node = self.one(role, name)
        node.queryAction().doAction(0)

    def text_of(self, frame):
        """The text of the edit named by the frame around it."""
        return self.one("text", frame).queryText().getText(0, -1)

    def set_text(self, frame, text):
        """Sets an edit's text through its editable-text interface, as a screen reader can."""
        edit = self.one("text", frame)
        edit.queryEditableText().setTextContents(text)
        got = edit.queryText().getText(0, -1)
        if got != text:
            raise CheckFailed(f"the {frame} edit reads {got!r} after setting {text!r}")

    def box_text(self, caption, seconds=10):
        """The text of the open box of this caption, as its label reads."""
        dialog = wait_until(lambda: [d for d in self.find("dialog") if d.name == caption],
                            seconds, f"a box {caption!r}")[0]
        return "".join(n.name for n in walk(dialog) if role(n) == "label" and n.name)

    def expect_box(self, tool, caption, text):
        """The box that opens must be this one, read as a screen reader reads it; then the
        tool's session answers it."""
        got = wait_until(lambda: [(d.name, self.box_text(d.name)) for d in self.find("dialog")],
                         10, f"a box {caption!r}")[0]
        if got != (caption, text):
            raise CheckFailed(f"a box {got[0]!r} says {got[1]!r}, not {caption!r} {text!r}")
        tool.answer_box(caption)
