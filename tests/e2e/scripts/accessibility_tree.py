"""Walks the window of a running trelvo through AT-SPI, as a screen reader sees it.

    accessibility_tree.py PROGRAM [ACTION_CONTROL]

Starts PROGRAM with Qt's accessibility switched on, waits until its window is in the reader's
tree and prints one line per control of the window:

    role<TAB>name<TAB>action,action,...

in the order of the tree. With
ACTION_CONTROL (a control's accessible name), the script then carries out that control's first
action through AT-SPI and prints "window<TAB>title" for each window of the program that appears
after it. The program is ended when the script ends. Exit status 0 when the window was found,
2 when it did not appear in time, 3 when the control or its action was missing.

Run it inside its own session bus (dbus-run-session), so that it and the program share an
accessibility bus that nothing else uses.
"""

import os
import subprocess
import sys
import time

import pyatspi

PATIENCE_SECONDS = 60
WINDOW_TITLE = "trelvo 2.0.3"


def wait_for(condition, seconds=PATIENCE_SECONDS):
    """The first true value of condition(), asked every 50 ms; None after `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = condition()
        except Exception:  # the tree changes while it is read: a vanished object, a timeout
            found = None
        if found:
            return found
        time.sleep(0.05)
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def application_of(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def windows_of(app):
    return [w for w in children(app) if w is not None]


def main_window(app):
    for window in windows_of(app):
        if window.name == WINDOW_TITLE and window.childCount > 0:
            return window
    return None


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def actions_of(node):
    action = node.queryAction() if "Action" in pyatspi.listInterfaces(node) else None
    if action is None:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def print_line(*fields):
    print("\t".join(fields), flush=True)


def main():
    program = sys.argv[1]
    action_control = sys.argv[2] if len(sys.argv) > 2 else None
    # Qt offers its tree only when the desktop says a reader runs, or when it is told to.
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    shown = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL)
    try:
        app = wait_for(lambda: application_of(shown.pid))
        window = app and wait_for(lambda: main_window(app))
        if window is None:
            print("the window did not appear in the accessibility tree", file=sys.stderr)
            return 2
        nodes = list(descendants(window))
        for node in nodes:
            print_line(node.getRoleName(), node.name or "", ",".join(actions_of(node)))
        if action_control is None:
            return 0
        target = next((n for n in nodes if n.name == action_control), None)
        if target is None or not actions_of(target):
            print("no action on " + action_control, file=sys.stderr)
            return 3
        before = {w.name for w in windows_of(app)}
        target.queryAction().doAction(0)
        appeared = wait_for(lambda: [w.name for w in windows_of(app) if w.name not in before])
        for title in appeared or []:
            print_line("window", title)
        return 0
    finally:
        shown.kill()
        shown.wait()


if __name__ == "__main__":
    sys.exit(main())
