# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on classroom screens, framed by a real window manager.

For each screen size and scale, starts an X server of that size, the window manager
Openbox on it, and the real program, and reads from the X server, in device pixels, where
the window and its frame (title bar included) stand, until (within a deadline) the window
manager has framed the window and the window stands as it should. Where the design fits, the window is
as it always was: its design at that scale, centred. Where it does not, the frame lies
wholly inside the screen, the window keeps its design's proportions, fills most of the
screen and is never smaller than its design at one device pixel per pixel; on a screen
smaller even than that, the title bar stays on the screen. Prints the table.

Usage: window_fit.py PATH-TO-PROGRAM
"""

import os
import subprocess
import sys

# What every test through a real display shares (tests/support/harness.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import wait_until  # noqa: E402

REQUIRED_TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "dbus-daemon": "dbus-daemon",
                  "xdotool": "xdotool", "xwininfo": "x11-utils", "xprop": "x11-utils"}

# (screen width, height, what sets the scale, environment or X resource, scale)
CASES = [
    (1920, 1080, "scale 1", {}, None, 1.0),
    (1366, 768, "144 dpi", {}, "Xft.dpi:\t144\n", 1.5),
    (1024, 768, "scale 1.5", {"QT_SCALE_FACTOR": "1.5"}, None, 1.5),
    (1920, 1080, "scale 2", {"QT_SCALE_FACTOR": "2"}, None, 2.0),
    (800, 600, "scale 1", {}, None, 1.0),
    (1366, 768, "scale 2", {"QT_SCALE_FACTOR": "2"}, None, 2.0),
    (1280, 720, "scale 1.5", {"QT_SCALE_FACTOR": "1.5"}, None, 1.5),
    (640, 480, "scale 1", {}, None, 1.0),
]


class Screen(harness.Scratch):
    """An X server of one size with Openbox on it, in a scratch folder of its own."""

    def __init__(self, width, height, resources):
        super().__init__(prefix="plussieren-fit-")
        self.own_session()
        self.start_x11_desktop((width, height), ["openbox", "--sm-disable"], resources)


def show_window(program, width, height, env, resources):
    """Starts the program on a new screen; returns the screen, the program and its window."""
    screen = Screen(width, height, resources)
    try:
        app = screen.start_x11_program(program, env)
        wid = screen.program_window(app)
    except BaseException:
        # What the screen holds, to tell a window that never came from one that came
        # with another name or elsewhere.
        print("----- windows on %s -----\n%s" % (screen.env["DISPLAY"], screen.run(
            ["xwininfo", "-root", "-tree"]).stdout))
        for name in ("program.log", "wm.log", "xvfb.log"):
            print("----- %s -----\n%s" % (name, screen.log(name)))
        screen.close()
        raise
    return screen, app, wid


def check(g, width, height, scale, design):
    """What is wrong with the window's geometry g on this screen, as a list of faults."""
    where = "%dx%d" % (width, height)
    faults = []
    cx, cy, cw, ch = g["client"]
    fx, fy, fw, fh = g["frame"]
    dw, dh = design
    scaled = (round(dw * scale), round(dh * scale))
    margins = (fw - cw, fh - ch)
    designed_fits = scaled[0] + margins[0] <= width and scaled[1] + margins[1] <= height
    smallest_fits = dw + margins[0] <= width and dh + margins[1] <= height
    inside = fx >= 0 and fy >= 0 and fx + fw <= width and fy + fh <= height
    if designed_fits:
        if (cw, ch) != scaled:
            faults.append("%s: the window is %dx%d, not its design %dx%d" %
                          ((where, cw, ch) + scaled))
        # Where the window was always placed: centred on the screen, by the frame where
        # the window system tells the frame before the window appears, else by the client
        # area, and the window manager puts the frame's or the client's top-left corner
        # there. Where that frame is inside the screen, the window stays there.
        centred = ((width - cw) // 2, (height - ch) // 2)
        usual = [((width - fw) // 2, (height - fh) // 2), centred,
                 (centred[0] - (cx - fx), centred[1] - (cy - fy))]
        usual = [(x, y) for x, y in usual if x + fw <= width and y + fh <= height]
        if usual and not any(abs(fx - x) <= 1 and abs(fy - y) <= 1 for x, y in usual):
            faults.append("%s: the frame at %d,%d has moved from %s" %
                          (where, fx, fy, " or ".join("%d,%d" % p for p in usual)))
    elif smallest_fits:
        if abs(cw / ch - dw / dh) > 0.02:
            faults.append("%s: %dx%d leaves the design's proportions" % (where, cw, ch))
        if max(fw / width, fh / height) < 0.85:
            faults.append("%s: the frame %dx%d is far smaller than the screen" %
                          (where, fw, fh))
    if cw < dw or ch < dh:
        faults.append("%s: the window %dx%d is smaller than its design %dx%d" %
                      (where, cw, ch, dw, dh))
    if smallest_fits and not inside:
        faults.append("%s: the frame %d,%d %dx%d leaves the screen" % (where, fx, fy, fw, fh))
    if not smallest_fits and (fx < 0 or fy < 0):
        faults.append("%s: the title bar at %d,%d leaves the screen" % (where, fx, fy))
    return faults


def close_window(screen, app, wid):
    screen.run(["xdotool", "windowfocus", "--sync", wid])
    screen.run(["xdotool", "key", "alt+b"])
    try:
        code = app.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise AssertionError("Alt+B did not end the program")
    assert code == 0, "exit code %d" % code


def main():
    program = sys.argv[1]
    harness.require_tools(REQUIRED_TOOLS)
    rows, faults, design = [], [], None
    for width, height, how, env, resources, scale in CASES:
        screen, app, wid = show_window(program, width, height, env, resources)
        try:
            where = "%dx%d at %s" % (width, height, how)
            last = {}

            def arranged():
                """The geometry once the window stands as it should; None until then."""
                g = screen.window_geometry(wid)
                if g is None:
                    return None
                # The first screen holds the design at one device pixel per pixel.
                last.update(g=g, faults=check(g, width, height, scale,
                                              design or g["client"][2:]))
                return None if last["faults"] else g
            try:
                # The window manager frames the window and the program then fits it, each
                # in its own time: the window is looked at until it stands as it should.
                g = wait_until(arranged, 30, "the window to stand as it should")
            except AssertionError:
                if "g" not in last:
                    raise
                g = last["g"]
                print("----- %s: program.log -----\n%s" % (where, screen.log("program.log")))
                faults.extend(f.replace("%dx%d:" % (width, height), where + ":", 1)
                              for f in last["faults"])
            cx, cy, cw, ch = g["client"]
            fx, fy, fw, fh = g["frame"]
            if design is None:
                design = (cw, ch)
            scaled = (round(design[0] * scale), round(design[1] * scale))
            inside = fx >= 0 and fy >= 0 and fx + fw <= width and fy + fh <= height
            rows.append((where, "%dx%d" % (cw, ch), "%d,%d %dx%d" % (fx, fy, fw, fh),
                         "%d,%d" % (cx, cy), "yes" if inside else "no",
                         "as designed" if (cw, ch) == scaled else "drawn smaller"))
            close_window(screen, app, wid)
        except BaseException:
            print(screen.log("program.log"))
            print(screen.log("wm.log"))
            raise
        finally:
            screen.close()
    print("| screen, scale | window (device px) | frame: left,top width x height | client at |"
          " inside | |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if faults:
        raise AssertionError("\n".join(faults))


if __name__ == "__main__":
    main()
