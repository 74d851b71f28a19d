# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plussieren as it starts on a Wayland desktop: the real program, started the way a
desktop session starts it (XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY, and DISPLAY of an
X server beside it, as GNOME and KDE offer XWayland), in a headless sway at scale 2.

It must come up as a native Wayland window (xdg-shell, not XWayland), with the app_id of
its desktop entry and a fixed size of 646 x 560: the compositor's tree says where the
window is and what it is, the program's own Wayland requests (WAYLAND_DEBUG) say what
size limits it asked for. Zoomed in and out twice by its keys, it reads the compositor's
outputs once, not at every step: it opens one Wayland connection beside the toolkit's, not
more. Alt+B, typed through the compositor, ends it with exit code 0.

Usage: native_window.py PATH-TO-PROGRAM [SCREENSHOT.png]
"""

import re
import subprocess
import sys

import session
from session import APP_ID, Sway, wait_until

SIZE = (646, 560)
ZOOM_CYCLES = 2
MODE = (2560, 1600)


def main():
    program = sys.argv[1]
    session.require_tools({"Xvfb": "xvfb"})
    # An output large enough at scale 2 for the window to grow by a step of its font.
    with Sway(2, mode=MODE) as s:
        # An X server beside the compositor: a program that chose X11 would show up there
        # and never in the compositor's tree.
        env = dict(s.env, DISPLAY=s.start_xvfb(), WAYLAND_DEBUG="client")
        app = s.spawn([program], "program.log", env=env)

        def window():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d:\n%s"
                                     % (app.returncode, s.log("program.log")[-3000:]))
            return s.view_of(app.pid)
        view = wait_until(window, 30, "the program's window in the compositor")
        print("window: app_id=%r shell=%r size=%dx%d" % (
            view.get("app_id"), view.get("shell"), view["window_rect"]["width"],
            view["window_rect"]["height"]))
        assert view.get("shell") == "xdg_shell", "not a native Wayland window: %r" % view.get("shell")
        assert view.get("app_id") == APP_ID, "app_id %r, not %r" % (view.get("app_id"), APP_ID)
        got = (view["window_rect"]["width"], view["window_rect"]["height"])
        assert got == SIZE, "window %dx%d, not %dx%d" % (got + SIZE)

        # What the program asked the compositor for, request by request.
        log = s.log("program.log")
        for request in ("set_min_size", "set_max_size"):
            # libwayland writes objects as xdg_toplevel@31 up to 1.22, xdg_toplevel#31 later.
            sizes = re.findall(r"xdg_toplevel[@#]\d+\.%s\((\d+), (\d+)\)" % request, log)
            assert sizes, "the program sent no %s:\n%s" % (request, log[-3000:])
            last = tuple(int(v) for v in sizes[-1])
            print("%s%r" % (request, last))
            assert last == SIZE, "%s%r, not %r" % (request, last, SIZE)
        assert 'set_app_id("%s")' % APP_ID in log, "no set_app_id(%r) in the program's requests" % APP_ID

        if len(sys.argv) > 2:
            s.screenshot(sys.argv[2])

        # The compositor gives the new window the keyboard (wl_keyboard.enter) and makes it
        # the active one in the configure event that follows, which the program
        # acknowledges once it has taken it in; a key that comes before that finds no
        # active window and goes nowhere. Alt+B is "&Beenden".
        def active():
            log = s.log("program.log")
            enters = [m.end() for m in re.finditer(r"wl_keyboard[@#]\d+\.enter\(", log)]
            if not enters:
                return False
            since = log[enters[-1]:]
            sent = re.findall(r"xdg_surface[@#]\d+\.configure\((\d+)\)", since)
            acked = re.findall(r"-> xdg_surface[@#]\d+\.ack_configure\((\d+)\)", since)
            return bool(sent and sent[-1] in acked)
        wait_until(active, 30, "the program to take in that its window is the active one")

        # The zoom keys, twice in and out: the window grows and shrinks, and the program
        # reads the compositor's outputs (through a Wayland connection of its own) once for
        # the screen it has, not again at each step. Every connection starts with
        # wl_display@1.get_registry, for wl_registry@2 (the toolkit asks for more registries
        # on its own connection later); the toolkit's is one, the program's own the other.
        def size():
            view = s.view_of(app.pid)
            return (view["window_rect"]["width"], view["window_rect"]["height"]) if view else None
        for cycle in range(ZOOM_CYCLES):
            for key, grown in (("equal", True), ("minus", False)):
                s.keys("-M", "ctrl", "-k", key, "-m", "ctrl")
                wait_until(lambda: size() and (size() > SIZE if grown else size() == SIZE), 30,
                           "Ctrl+%s to make the window %s" % (
                               "=" if grown else "-", "larger" if grown else "%dx%d" % SIZE))
        log = s.log("program.log")
        connections = len(re.findall(
            r"-> wl_display[@#]1\.get_registry\(new id wl_registry[@#]2\)", log))
        print("zoomed in and out %d times: %d Wayland connections" % (ZOOM_CYCLES, connections))
        assert connections == 2, ("%d Wayland connections, not 2: the toolkit's and one to read "
                                  "the outputs once" % connections)
        s.keys("-M", "alt", "b", "-m", "alt")
        try:
            rc = app.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise AssertionError("Alt+B did not end the program") from None
        assert rc == 0, "the program ended with %d" % rc
        print("Alt+B ended the program with exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
