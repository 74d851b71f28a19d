# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on the desktops users have, framed by their real window managers and
compositors, on every classroom screen and scale.

One row per desktop x screen x scale. Each row starts a screen of its own (an Xvfb with
the window manager, or a headless compositor), starts the real program with a fresh home,
and reads, from the window system, where the window and its whole frame stand, until
(within a deadline) they stand as they should:

- the whole frame on the screen, title bar included (where even the smallest window
  allowed is larger than the screen, the title bar at least);
- the window never smaller than its design (646 x 560 device pixels);
- its size the largest one the window can take (window_sizes prints them all) whose frame
  fits the screen's area less a pixel on each side, worked out here from those sizes, the
  frame and the screen alone;
- under X11, where the program places its window, the frame centred on the screen, to
  within one device pixel per pixel of scale on each axis (the program centres in its own
  pixels and the window system rounds the frame to device pixels: the two roundings
  differ by less than one pixel each).

Under X11 each row also reads where the window stands from the moment it is first mapped,
for three seconds, at every change the X server reports (tests/display/window_watch.py): it
must appear where it stays, at one place and one size only, with its frame centred to two
of the program's pixels each way (in device pixels twice the scale, and one more where the
scale is fractional). The X11 rows include a screen with no window manager at all, as a
kiosk session has it. Two more sets of starts click as a pupil does: on "Einzelschritt" as
soon as the window is mapped, the button held a tenth of a second; every click must step.
And the zoom keys' rows zoom in and out again five times first: the frame must stand
exactly where it stood.

Two more X11 rows per window manager follow from what its 1920x1080 rows measured: a kept
zoom too large for a screen, and a screen on which the frame at scale 1.5 misses the room by
less than a pixel (the window appears a step smaller there, and stays).

Under Wayland the compositor places the window; only size and wholeness are checked. No
protocol tells the program the frame a compositor draws (sway's, kwin's) or the desktop's
panels: it must leave room for the largest frame and the tallest panel measured on the
desktops (WAYLAND_FRAMES, WAYLAND_PANELS), and the check expects the size that room leaves
and holds each real frame to it. The frame is read from the compositor: sway's tree, kwin's
scripting, weston's scene graph, and mutter's picture, where the client area begins below
Qt's title bar. A mutter row runs its monitor below the mode it prefers. Rows run side by
side, each with its own servers: a few at a time start and settle, and a row whose window is
only being watched any more leaves its turn to the next. Prints the table.

Usage: desktops.py PATH-TO-PROGRAM PATH-TO-WINDOW_SIZES [ROW-FILTER]
"""

import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wayland"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import wait_until  # noqa: E402
import window_watch  # noqa: E402  (where a window stands from its first map)
from xwd import read_xwd  # noqa: E402

DESIGN = (646, 560)

# The frames drawn around a window on the Wayland desktops, as measured (HACKING.md, "Version
# facts"), in the compositor's pixels (left, top, right, bottom): a compositor's own, or the
# title bar Qt draws where the compositor draws none. No protocol tells the program the
# compositor's frame, so it must leave room for the largest of them on each side.
WAYLAND_FRAMES = {
    "KDE Plasma (kwin, Breeze)": (0, 37, 0, 0),
    "sway, a fixed-size floating window": (2, 0, 2, 2),
    "Qt's own title bar (mutter, weston)": (3, 30, 3, 3),
}
WAYLAND_FRAME = tuple(max(f[i] for f in WAYLAND_FRAMES.values()) for i in range(4))

# The panels of the desktops, in the compositor's pixels, as measured or as the desktops
# ship them (HACKING.md, "Version facts"). Under Wayland no protocol tells a program of
# them either: the program must leave the tallest free.
WAYLAND_PANELS = {"KDE Plasma's default panel": 44, "GNOME's top bar": 32, "weston's panel": 32}
WAYLAND_PANEL = max(WAYLAND_PANELS.values())

SCREENS = [(1024, 768), (1280, 720), (1366, 768), (1920, 1080)]
# (label, scale, program's environment, X resources)
X11_SCALES = [
    ("scale 1", 1.0, {}, None),
    ("scale 1.25", 1.25, {"QT_SCALE_FACTOR": "1.25"}, None),
    ("scale 1.5", 1.5, {"QT_SCALE_FACTOR": "1.5"}, None),
    ("scale 2", 2.0, {"QT_SCALE_FACTOR": "2"}, None),
    ("144 dpi", 1.5, {}, "Xft.dpi:\t144\n"),
]
X11_DESKTOPS = {
    # A kiosk session, or a plain X server: nothing frames or places the window.
    "no window manager": ({}, None),
    "Openbox": ({"openbox": "openbox"}, ["openbox", "--sm-disable"]),
    "metacity": ({"metacity": "metacity"}, ["metacity", "--replace"]),
    "GNOME X11 (mutter)": ({"mutter": "mutter"}, ["mutter", "--x11", "--replace"]),
    "KDE X11 (kwin)": ({"kwin_x11": "kwin-x11", "dbus-update-activation-environment": "dbus-bin"},
                       ["kwin_x11", "--replace"]),
}
# sway's scales: Qt 6.4 draws whole scales only (README, "Wayland"); 1.25 and 1.5 there
# are drawn at 2 and shrunk by the compositor, which the fit does not see.
SWAY_SCALES = [1, 1.25, 1.5, 2]


def sizes(window_sizes):
    out = subprocess.run([window_sizes], capture_output=True, text=True, check=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    return [tuple(int(v) for v in line.split()) for line in out.splitlines() if line.strip()]


def expected_size(steps, screen, scale, margins, wanted=1000):
    """The client size (logical) the window must have: the largest step up to the design
    whose frame fits the screen less a pixel each side, never below the design in device
    pixels; computed from the sizes, in the program's (logical) pixels. Also returns
    whether the row is on an edge where the two roundings may differ (the frame within half
    a pixel of the room), so that the next step down is accepted as well."""
    width, height = screen[0] / scale, screen[1] / scale
    room = (width - 2, height - 2)
    ml, mt, mr, mb = (m / scale for m in margins)
    fitting, edge = None, False
    for pixels, zoom, w, h in steps:
        if zoom > wanted:
            break
        if w * scale < DESIGN[0] - 0.5 or h * scale < DESIGN[1] - 0.5:
            continue
        across, down = w + ml + mr, h + mt + mb
        if fitting is None or (across <= room[0] + 1e-9 and down <= room[1] + 1e-9):
            fitting = (w, h)
            edge = room[0] - across < 0.5 or room[1] - down < 0.5
    return fitting, edge


def tight_screen(steps, margins, scale):
    """A screen, and the zoom a user keeps there, on which the frame of the window at that
    zoom is taller than the room (the screen less a pixel each side) by less than one of the
    program's pixels: it would seem to fit if its borders, told in device pixels (margins),
    were each rounded down into the program's pixels. So the window must take the step
    below. The largest step up to the design for which such a screen is a whole number of
    device pixels high; None where the borders are whole pixels of the program's at that
    scale, and nothing rounds."""
    top, bottom = margins[1], margins[3]
    exact = (top + bottom) / scale
    short = math.floor(top / scale) + math.floor(bottom / scale)
    for pixels, zoom, w, h in reversed([st for st in steps if st[1] <= 1000]):
        if w * scale < DESIGN[0] - 0.5 or h * scale < DESIGN[1] - 0.5:
            break
        for height in range(h + 2 + short, math.ceil(h + 2 + exact)):
            if height < h + 2 + exact and (height * scale).is_integer():
                return (1920, int(height * scale)), zoom
    return None


def check_row(geometry, screen, scale, steps, places, margins_for_fit, wanted=1000):
    """What is wrong with a row, as a list of faults; geometry in device pixels."""
    faults = []
    cx, cy, cw, ch = geometry["client"]
    fx, fy, fw, fh = geometry["frame"]
    W, H = screen
    if cw < DESIGN[0] or ch < DESIGN[1]:
        faults.append("the window %dx%d is smaller than its design" % (cw, ch))
    # Under Wayland the desktop's panels are not told to the program; it leaves room for
    # the tallest, and so does the check.
    fit_screen = screen if places else (screen[0], screen[1] - WAYLAND_PANEL * scale)
    smallest = [s for s in steps if s[2] * scale >= DESIGN[0] - 0.5 and s[3] * scale >= DESIGN[1] - 0.5]
    smallest_frame = (smallest[0][2] * scale + fw - cw, smallest[0][3] * scale + fh - ch)
    can_fit = smallest_frame[0] <= fit_screen[0] and smallest_frame[1] <= fit_screen[1]
    if can_fit and not (fx >= 0 and fy >= 0 and fx + fw <= W and fy + fh <= H):
        faults.append("the frame %d,%d %dx%d leaves the screen" % (fx, fy, fw, fh))
    if fx < 0 or fy < 0:
        faults.append("the title bar at %d,%d leaves the screen" % (fx, fy))
    want, edge = expected_size(steps, fit_screen, scale, margins_for_fit, wanted)
    sizes_ok = [want]
    if edge:
        lower = [s for s in steps if (s[2], s[3]) == want]
        i = steps.index(lower[0]) if lower else 0
        if i > 0:
            sizes_ok.append((steps[i - 1][2], steps[i - 1][3]))
    got = (round(cw / scale), round(ch / scale))
    if not any(abs(got[0] - w) <= 1 and abs(got[1] - h) <= 1 for w, h in sizes_ok):
        faults.append("the window is %dx%d (%dx%d pixels), not %s" % (
            cw, ch, got[0], got[1], " or ".join("%dx%d" % s for s in sizes_ok)))
    if places and can_fit:
        # The program centres in its own pixels within the area less a pixel on each side,
        # rounding down, and corrects a frame only where it stands more than a pixel from
        # there: at most two of its pixels each way, in device pixels twice the scale, and
        # one more where the scale is fractional and the frame's device pixels round.
        tol = math.ceil(2 * scale) + (0 if scale == int(scale) else 1)
        centre = ((W - fw) / 2, (H - fh) / 2)
        if abs(fx - centre[0]) > tol or abs(fy - centre[1]) > tol:
            faults.append("the frame at %d,%d is off the centre %.1f,%.1f" % ((fx, fy) + centre))
    return faults


def offset(geometry, screen):
    fx, fy, fw, fh = geometry["frame"]
    return (fx - (screen[0] - fw) / 2, fy - (screen[1] - fh) / 2)


# -- sessions -------------------------------------------------------------------------

def wait_for_socket(s, proc, socket, name, log):
    """Waits until the compositor proc has made its Wayland socket; fails at once if it ends."""
    def up():
        if proc.poll() is not None:
            raise AssertionError("%s ended:\n%s" % (name, s.log(log)[-2000:]))
        return os.path.exists(socket)
    wait_until(up, 30, name + "'s Wayland socket")


def settle(s, settled, last, seconds, interval=0.05):
    """Waits until settled() finds the window standing as it should. Returns the geometry,
    the faults of the last look and, with faults, the program's log."""
    try:
        wait_until(settled, seconds, "the window to stand as it should", interval=interval)
    except AssertionError:
        if "g" not in last:
            raise
        return last["g"], last["faults"], s.log("program.log")[-2500:]
    return last["g"], [], ""


def wayland_faults(g, screen, scale, steps, margins, whose, slack=0):
    """What is wrong with a Wayland row (check_row, with the room the program must leave for
    a frame it cannot know), and whether the frame measured (margins, in the compositor's
    pixels) is larger than that room."""
    faults = check_row(g, screen, scale, steps, False, tuple(e * scale for e in WAYLAND_FRAME))
    if any(m > e + slack for m, e in zip(margins, WAYLAND_FRAME)):
        faults.append("%s %r is larger than the room for a frame %r" % (
            whose, tuple(margins), WAYLAND_FRAME))
    return faults


# -- X11 ------------------------------------------------------------------------------

# Rows start and settle a few at a time (set in main): a small machine's rows then keep
# within their deadlines. A row that only waits for the watch of its window to end holds
# no turn.
TURNS = threading.BoundedSemaphore(1)

# How long the window is watched from its first map.
WATCH_SECONDS = 3
WATCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_watch.py")
KWIN = "KDE X11 (kwin)"


def x11_session(s, desktop, screen, resources, kept_zoom=None):
    """The row's session: its own home (with the zoom a user kept, if any), an X server of
    that size, its session bus and window manager (none for "no window manager"), and the
    desktop's X resources."""
    s.own_session()
    if kept_zoom:
        os.makedirs(os.path.join(s.home, ".config", "plussieren"))
        with open(os.path.join(s.home, ".config", "plussieren", "plussieren.conf"), "w") as f:
            f.write("[Ansicht]\nZoom=%d\n" % kept_zoom)
    wm = X11_DESKTOPS[desktop][1]
    # Without DISPLAY the bus's activated services (kglobalaccel) crash again and again, and
    # kwin takes seconds to start.
    s.start_x11_desktop(screen, wm, resources,
                        bus_services_need_display=bool(wm) and "kwin_x11" in wm)


def start_program(s, program, env):
    """The program, and the watch of its window (window_watch.py, a process of its own)
    started with it, so that it sees the window's first map."""
    app = s.start_x11_program(program, env)
    watch = s.adopt(subprocess.Popen(
        [sys.executable, WATCH, s.env["DISPLAY"], str(app.pid), "Plussieren",
         str(WATCH_SECONDS)], env=s.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        stdin=subprocess.DEVNULL, text=True))
    return app, watch


def watched(watch):
    """What the watch saw, once it has ended: the samples, and whether it saw the window
    leave the screen. A watch that saw no window at all fails."""
    out, err = watch.communicate(timeout=WATCH_SECONDS + 90)
    if watch.returncode != 0:
        raise AssertionError("the window's watch: %s" % err.strip())
    lines = out.splitlines()
    return window_watch.samples(lines), any(l.startswith("unmapped") for l in lines)


def first_map_places(samples, desktop):
    """The places (client area x, y, width, height) the window took after its first map, in
    order, each with the milliseconds after the map at which it was first seen there; and
    the frame the window manager stated last. kwin maps every new frame at the screen's
    top-left corner and moves it to the window's place a few milliseconds later, before it
    shows anything of it (it composites: a window is shown once it has drawn itself); it
    does so with any program's window (seen with xlogo), so that corner is kwin's and not
    counted."""
    if desktop == KWIN:
        while len(samples) > 1 and samples[0][1][:2] == (0, 0):
            samples = samples[1:]
    places = []
    for ms, client, _ in samples:
        if not places or places[-1][1] != client:
            places.append((ms, client))
    extents = next((e for _, _, e in reversed(samples) if e), (0, 0, 0, 0))
    return places, extents


def first_map_frame(places, extents):
    x, y, w, h = places[0][1]
    l, t, r, b = extents
    return (x - l, y - t, w + l + r, h + t + b)


def first_map_faults(samples, unmapped, desktop, screen, scale):
    """What is wrong with where the window stood from its first map on."""
    if not samples:
        return ["the window's watch saw it on the screen at no place"]
    places, extents = first_map_places(samples, desktop)
    faults = []
    if unmapped:
        faults.append("the window left the screen again after its first map")
    if len(places) > 1:
        faults.append("after its first map the window stood at %d places: %s" % (
            len(places), ", ".join("%d,%d %dx%d from %.1f ms" % (c + (ms,)) for ms, c in places)))
    fx, fy, fw, fh = first_map_frame(places, extents)
    W, H = screen
    if fw <= W and fh <= H:
        tol = 2 * scale + (0 if scale == int(scale) else 1)
        ox, oy = fx - (W - fw) / 2, fy - (H - fh) / 2
        if abs(ox) > tol or abs(oy) > tol:
            faults.append("when first mapped, the frame at %d,%d stood %+.1f, %+.1f from the "
                          "centre" % (fx, fy, ox, oy))
    return faults


def x11_row(program, steps, desktop, screen, scale_row, kept_zoom=None, act=None, watch=True):
    label, scale, env, resources = scale_row
    framed = X11_DESKTOPS[desktop][1] is not None
    s = harness.Scratch(prefix="plussieren-desk-")
    try:
        with TURNS:
            x11_session(s, desktop, screen, resources, kept_zoom)
            app, watch_proc = start_program(s, program, env)
            wid = s.program_window(app, framed=framed)
            last = {}

            def settled():
                g = s.window_geometry(wid, framed)
                if g is None:
                    return None
                cx, cy, cw, ch = g["client"]
                fx, fy, fw, fh = g["frame"]
                margins = (cx - fx, cy - fy, fx + fw - cx - cw, fy + fh - cy - ch)
                last.update(g=g, faults=check_row(g, screen, scale, steps, True, margins,
                                                  kept_zoom or 1000))
                return None if last["faults"] else g
            g, faults, log = settle(s, settled, last, 30)
            if act and not faults:
                # The zoom moves the window: the watch ends first.
                samples, unmapped = watched(watch_proc)
                if watch:
                    faults = first_map_faults(samples, unmapped, desktop, screen, scale)
                faults = faults or act(s, wid, g, screen, framed)
                return g, faults, s.log("program.log")[-2500:] if faults else "", None
        # Only watched any more: the next row may start.
        samples, unmapped = watched(watch_proc)
        first = None
        if watch:
            if not faults:
                faults = first_map_faults(samples, unmapped, desktop, screen, scale)
            if samples:
                places, extents = first_map_places(samples, desktop)
                first = (places, first_map_frame(places, extents))
        if faults and not log:
            log = s.log("program.log")[-2500:]
        return g, faults, log, first
    finally:
        s.close()


# The zoom steps, through the window manager: first, five times Ctrl++ and Ctrl+-, each
# waited for, after which the frame must stand exactly where it stood. Then from the
# design, Ctrl++ (and Ctrl+=) make the window's font a pixel larger each, until the frame
# would no longer fit the screen; each step keeps the frame's centre (to a pixel, as the two
# halves of an odd growth round) and the whole frame on the screen; one more press changes
# nothing; Ctrl+- goes one step back and Ctrl+0 back to the design. The steps and their
# sizes go to ZOOM_TABLE, the five times there and back to ZOOM_CYCLES.
ZOOM_TABLE = []
ZOOM_CYCLES = []
CYCLES = 5


def zoom_steps(steps, desktop):
    def act(s, wid, g, screen, framed):
        def client_size():
            n = s.window_geometry(wid, framed)
            return tuple(n["client"][2:]) if n else None

        faults = []
        cx, cy, cw, ch = g["client"]
        fx, fy, fw, fh = g["frame"]
        extra = (fw - cw, fh - ch)
        room = (screen[0] - 2, screen[1] - 2)
        # Worked out from the sizes: every step above the design whose frame fits.
        grown = [st for st in steps if st[1] > 1000 and st[2] + extra[0] <= room[0]
                 and st[3] + extra[1] <= room[1]]
        table = [(13, 1000, cw, ch, fx, fy)]
        # Without a window manager the window takes the keyboard's focus directly.
        s.run(["xdotool", "windowactivate" if framed else "windowfocus", "--sync", wid])
        cycles = []

        def about(before, size):
            """The frame once the window has the size and stands about the centre of the
            frame before, to a pixel each way: the window system takes the new size and
            the new place one after the other."""
            def placed():
                n = s.window_geometry(wid, framed)
                if not n or tuple(n["client"][2:]) != size:
                    return None
                nx, ny, nw, nh = n["frame"]
                bx, by, bw, bh = before
                return n["frame"] if (abs((2 * nx + nw) - (2 * bx + bw)) <= 2
                                      and abs((2 * ny + nh) - (2 * by + bh)) <= 2) else None
            return wait_until(placed, 10, "the window %dx%d about the centre of %r" % (size + (before,)))
        for i in range(CYCLES if grown else 0):
            try:
                frame = cycles[-1] if cycles else g["frame"]
                for key, size in (("ctrl+plus", tuple(grown[0][2:4])), ("ctrl+minus", (cw, ch))):
                    s.run(["xdotool", "key", key])
                    frame = about(frame, size)
            except AssertionError as e:
                faults.append("zoomed in and out %d times, then %s: %s" % (i, key, e))
                break
            cycles.append(frame)
        moved = [c for c in cycles if c != g["frame"]]
        if moved:
            faults.append("zoomed in and out %d times, the frame stood at %s, not at %d,%d %dx%d"
                          % (len(cycles), ", ".join("%d,%d %dx%d" % c for c in cycles),
                             *g["frame"]))
        ZOOM_CYCLES.append((desktop, screen, g["frame"][:2], cycles))
        if faults:
            return faults
        before = g
        for i, (pixels, zoom, w, h) in enumerate(grown):
            key = "ctrl+equal" if i % 2 else "ctrl+plus"
            s.run(["xdotool", "key", key])
            try:
                wait_until(lambda: client_size() == (w, h), 10,
                           "%s to make the window %dx%d" % (key, w, h))
            except AssertionError as e:
                faults.append(str(e))
                break
            bx, by, bw, bh = before["frame"]

            def placed():
                n = s.window_geometry(wid, framed)
                if not n or tuple(n["client"][2:]) != (w, h):
                    return None
                nx, ny, nw, nh = n["frame"]
                inside = nx >= 0 and ny >= 0 and nx + nw <= screen[0] and ny + nh <= screen[1]
                # About its centre, to a pixel each way (halves of an odd growth round).
                about = (abs((2 * nx + nw) - (2 * bx + bw)) <= 2
                         and abs((2 * ny + nh) - (2 * by + bh)) <= 2)
                # Where the centre cannot stay, the frame moves as little as it takes:
                # flush with the pixel to spare.
                pushed = ny == 1 or ny + nh == screen[1] - 1 or nx == 1 or nx + nw == screen[0] - 1
                return n if inside and (about or pushed) else None
            try:
                now = wait_until(placed, 10, "the frame about its centre, on the screen")
            except AssertionError as e:
                faults.append("step to %d px: %s; frame %r, before %r" % (
                    pixels, e, s.window_geometry(wid, framed), before["frame"]))
                break
            table.append((pixels, zoom, w, h, now["frame"][0], now["frame"][1]))
            before = now
        if not faults:
            # One press more changes nothing (the next step would not fit); the program
            # has taken it once it has taken a Ctrl+- after it.
            top = client_size()
            s.run(["xdotool", "key", "ctrl+plus"])
            s.run(["xdotool", "key", "ctrl+minus"])
            back = tuple(grown[-2][2:4]) if len(grown) > 1 else (cw, ch)
            try:
                wait_until(lambda: client_size() == back, 10,
                           "Ctrl++ at the top, then Ctrl+-, to leave %dx%d" % back)
                s.run(["xdotool", "key", "ctrl+0"])
                wait_until(lambda: client_size() == (cw, ch), 10,
                           "Ctrl+0 to make the window as designed again, %dx%d" % (cw, ch))
            except AssertionError as e:
                faults.append("%s (largest %r)" % (e, top))
        ZOOM_TABLE.append((desktop, screen, table))
        return faults
    return act


# -- the first click ------------------------------------------------------------------

# Starts per desktop, each clicked once as soon as its window is mapped.
FIRST_CLICKS = 20
CLICK_DESKTOPS = ("no window manager", "metacity")
CLICK_SCREEN = (1024, 768)
# As long as a person holds the button down.
CLICK_HOLD = 0.1
# In the stored layout (adder/UAdd.lyt), in its own pixels: the client area, the button
# "Einzelschritt" and the progress bar, which counts the nine steps down.
LAYOUT_CLIENT = (517, 448)
SINGLE_STEP = (20, 364, 129, 25)
PROGRESS_BAR = (268, 360, 217, 20)
# How long a click has to show: a step repaints the bar at once, so this deadline is
# reached only where the click was lost.
CLICK_SHOWS = 3


def in_window(rect, client):
    """A rectangle of the layout where it stands in the window: the layout scales to the
    window's client area."""
    x, y, w, h = rect
    sx, sy = client[2] / LAYOUT_CLIENT[0], client[3] / LAYOUT_CLIENT[1]
    return (round(x * sx), round(y * sy), round(w * sx), round(h * sy))


def steps_left(x, wid, client):
    """What the progress bar shows, read from the window's pixels: 9 (full: no step yet),
    8 (one step), or None while it is not drawn as either. At 8 of 9 the bar's fill ends at
    eight ninths of its width; so a point at 94.5 % of it is filled only at 9, one at 80 %
    at both."""
    bx, by, bw, bh = in_window(PROGRESS_BAR, client)
    row = x.pixels(wid, bx, by + bh // 2, bw)
    if not row:
        return None
    at = [row[round((bw - 1) * f)] for f in (0.1, 0.8, 0.945)]
    if at[0] == (0, 0, 0) or at[0] != at[1]:
        return None
    return 9 if at[2] == at[0] else 8


def first_click(program, desktop):
    """One start: the button pressed where "Einzelschritt" is when the window is first
    mapped, held, released, and the progress bar read. Returns (whether it stepped, the
    window's place when clicked, a fault or None)."""
    s = harness.Scratch(prefix="plussieren-click-")
    try:
        with TURNS:
            x11_session(s, desktop, CLICK_SCREEN, None)
            app, watch = start_program(s, program, {})
            first = watch.stdout.readline()
            seen = window_watch.samples([first])
            if not seen:
                return False, None, "the window was not mapped: %s" % first.strip()
            client = seen[0][1]
            bx, by, bw, bh = in_window(SINGLE_STEP, client)
            s.run(["xdotool", "mousemove", str(client[0] + bx + bw // 2),
                   str(client[1] + by + bh // 2), "mousedown", "1", "sleep", str(CLICK_HOLD),
                   "mouseup", "1"])
            wid = int(s.program_window(app, framed=X11_DESKTOPS[desktop][1] is not None))
            x = window_watch.X(s.env["DISPLAY"])
            try:
                wait_until(lambda: steps_left(x, wid, client) == 8, CLICK_SHOWS,
                           "the progress bar to show the step")
            except AssertionError:
                return False, client, None
            finally:
                x.close()
            return True, client, None
    finally:
        s.close()


# -- sway -----------------------------------------------------------------------------

def sway_row(program, steps, screen, scale):
    import session
    with session.Sway(scale, mode=screen, borders=True) as s:
        home = os.path.join(s.scratch, "home")
        os.makedirs(home)
        env = dict(s.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   QT_QPA_PLATFORM="wayland", QT_LOGGING_RULES="plussieren.debug=true")
        app = s.spawn([program], "program.log", env=env)
        last = {}

        def settled():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d" % app.returncode)
            view = s.view_of(app.pid)
            if not view:
                return None
            r, w = view["rect"], view["window_rect"]
            # In sway's logical pixels: the container (frame) and the window inside it.
            frame = [round(v * scale) for v in (r["x"], r["y"], r["width"], r["height"])]
            client = [round(v * scale) for v in (r["x"] + w["x"], r["y"] + w["y"],
                                                 w["width"], w["height"])]
            g = {"client": tuple(client), "frame": tuple(frame)}
            margins = (w["x"], w["y"], r["width"] - w["width"] - w["x"],
                       r["height"] - w["height"] - w["y"])
            faults = wayland_faults(g, screen, scale, steps, margins, "sway's frame")
            last.update(g=g, faults=faults)
            return None if faults else g
        return settle(s, settled, last, 30)


# -- GNOME on Wayland: mutter nested in an Xvfb --------------------------------------

# mutter's default layout knows whole scales only; 1.25 and 1.5 need its experimental
# fractional scaling, which a desktop switches on by a setting, not by default.
MUTTER_SCALES = [1, 2]


# The white of the banner's raised edge (adder/UAdd.lyt: Panel1, across the top of the
# window's client area), which Qt's title bar above it does not have.
WHITE = (255, 255, 255)


def light_box(rows):
    """The box of the window in the compositor's picture: rows and columns holding more
    than 40 light pixels (the window and its title bar are light grey, mutter's background
    dark blue, and the pointer too small to count)."""
    lit_rows, cols = [], [0] * len(rows[0])
    for y, row in enumerate(rows):
        lit = [x for x, (r, g, b) in enumerate(row) if r + g + b > 540]
        if len(lit) > 40:
            lit_rows.append(y)
        for x in lit:
            cols[x] += 1
    xs = [x for x, c in enumerate(cols) if c > 40]
    if not lit_rows or not xs:
        return None
    return (xs[0], lit_rows[0], xs[-1] - xs[0] + 1, lit_rows[-1] - lit_rows[0] + 1)


def client_corner(rows, box):
    """Where the client area begins in the window's box, in the compositor's picture: at
    the banner's edge, the first white row going down a quarter of the way across (left of
    the title, right of the window's icon) and that row's first white pixel. None while the
    picture shows the client area alone, before Qt has put its title bar above it."""
    x0, y0, w, h = box
    probe = x0 + w // 4
    for y in range(y0, y0 + h // 2):
        if rows[y][probe] == WHITE:
            x = next(x for x in range(x0, probe + 1) if rows[y][x] == WHITE)
            return (x, y) if y > y0 else None
    return None


def current_mode(s, size):
    """Makes the mode of that size the current one of mutter's monitor, through mutter's
    own display configuration (org.gnome.Mutter.DisplayConfig), as the desktop's display
    settings do, and waits until it is."""
    def state():
        r = s.run(["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig",
                   "--object-path", "/org/gnome/Mutter/DisplayConfig", "--method",
                   "org.gnome.Mutter.DisplayConfig.GetCurrentState"])
        return r.stdout if r.returncode == 0 else None
    now = wait_until(state, 30, "mutter's display configuration")
    serial = re.match(r"\(uint32 (\d+),", now).group(1)
    connector = re.search(r"\(\('([^']+)'", now).group(1)
    mode = re.search(r"'(%dx%d@[\d.]+)'" % size, now).group(1)
    scale = re.search(r"\], \[\(-?\d+, -?\d+, ([\d.]+),", now).group(1)
    s.run(["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig",
           "--object-path", "/org/gnome/Mutter/DisplayConfig", "--method",
           "org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", serial, "1",
           "[(0, 0, %s, 0, true, [('%s', '%s', @a{sv} {})])]" % (scale, connector, mode),
           "@a{sv} {}"], check=True)
    wait_until(lambda: re.search(r"'%s', [^)]*\{'is-current': <true>" % re.escape(mode),
                                 state() or ""), 30, "mutter to show the mode " + mode)


def mutter_wayland_row(program, steps, screen, scale, preferred=None):
    """preferred: the monitor's own preferred mode, larger than the one it runs at (screen),
    as a projector or a screen run below its native resolution."""
    s = harness.Scratch(prefix="plussieren-mutter-")
    try:
        s.own_session()
        s.env["DISPLAY"] = s.start_xvfb(*screen, extra=["-fbdir", s.scratch])
        s.start_session_bus()
        # mutter's test monitor prefers the first of its modes.
        modes = ":".join("%dx%d" % m for m in ([preferred] if preferred else []) + [screen])
        menv = dict(s.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=modes,
                    MUTTER_DEBUG_DUMMY_MONITOR_SCALES=str(scale))
        mutter = s.spawn(["mutter", "--nested", "--wayland", "--no-x11", "--wayland-display",
                          "plus-wayland"], "mutter.log", env=menv)
        socket = os.path.join(s.runtime, "plus-wayland")
        wait_for_socket(s, mutter, socket, "mutter", "mutter.log")
        if preferred:
            current_mode(s, screen)
        env = dict(s.env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                   QT_LOGGING_RULES="plussieren.debug=true")
        env.pop("DISPLAY")
        app = s.spawn([program], "program.log", env=env)
        picture = os.path.join(s.scratch, "Xvfb_screen0")
        last = {}

        def settled():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d" % app.returncode)
            rows = read_xwd(picture)
            box = light_box(rows)
            corner = client_corner(rows, box) if box else None
            if not corner:
                return None
            fx, fy, fw, fh = box
            # Qt's title bar has one border width on the left, the right and below
            # (WAYLAND_FRAMES): the client area's corner tells the title bar and the border.
            left, top = corner[0] - fx, corner[1] - fy
            g = {"frame": box, "client": (fx + left, fy + top, fw - 2 * left, fh - top - left)}
            faults = wayland_faults(g, screen, scale, steps,
                                    [v / scale for v in (left, top, left, left)],
                                    "Qt's title bar")
            # The picture is stable: the same box twice.
            stable = last.get("box") == box
            last.update(g=g, faults=faults, box=box)
            return None if faults or not stable else g
        return settle(s, settled, last, 40, interval=0.3)
    finally:
        s.close()


# -- KDE Plasma on Wayland: kwin_wayland, virtual ---------------------------------------

KWIN_SCALES = [1, 1.25, 1.5, 2]
# KWin 5 lists its windows with clientList, KWin 6 with windowList.
KWIN_SCRIPT = """
var cs = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < cs.length; ++i) {
    var f = cs[i].frameGeometry, b = cs[i].bufferGeometry;
    print("PLUSGEOM " + cs[i].caption + " " + [f.x, f.y, f.width, f.height,
          b.x, b.y, b.width, b.height].join(" "));
}
// KWin 6 lists its outputs, with their logical size and scale.
var outs = workspace.screens ? workspace.screens : [];
for (var j = 0; j < outs.length; ++j) {
    var o = outs[j], r = o.devicePixelRatio !== undefined ? o.devicePixelRatio : o.scale;
    print("PLUSOUT " + [o.geometry.width, o.geometry.height, r].join(" "));
}
"""


# kwin_wayland's file capability (cap_sys_resource) cannot be granted here, so its exec
# fails; a copy without it runs. One copy, made before the rows start: a copy made while
# another row starts a process would be open for writing in that process too, and could
# not be run ("text file busy").
KWIN_COPY = []


def copy_kwin(scratch):
    path = os.path.join(scratch.scratch, "kwin_wayland")
    shutil.copy(shutil.which("kwin_wayland"), path)
    KWIN_COPY.append(path)


def kwin_wayland_row(program, steps, screen, scale):
    s = harness.Scratch(prefix="plussieren-kwin-")
    try:
        s.own_session()
        s.start_session_bus()
        kwin = KWIN_COPY[0]
        logical = (round(screen[0] / scale), round(screen[1] / scale))
        kenv = dict(s.env, QT_LOGGING_RULES="kwin_scripting=true")
        proc = s.spawn([kwin, "--virtual", "--width", str(logical[0]), "--height",
                        str(logical[1]), "--scale", str(scale), "--socket", "plus-wayland",
                        "--no-lockscreen"], "kwin.log", env=kenv)
        socket = os.path.join(s.runtime, "plus-wayland")
        wait_for_socket(s, proc, socket, "kwin", "kwin.log")
        env = dict(s.env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                   QT_LOGGING_RULES="plussieren.debug=true")
        app = s.spawn([program], "program.log", env=env)
        script = os.path.join(s.scratch, "geometry.js")
        with open(script, "w") as f:
            f.write(KWIN_SCRIPT)
        asked_scale, asked_device = scale, (logical[0] * scale, logical[1] * scale)
        last = {}

        def settled():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d" % app.returncode)
            # Each look loads the script afresh and runs it; kwin prints what it finds.
            name = "plusgeom%d" % len(last.get("looks", []))
            last.setdefault("looks", []).append(name)
            r = subprocess.run(["gdbus", "call", "--session", "--dest", "org.kde.KWin",
                                "--object-path", "/Scripting", "--method",
                                "org.kde.kwin.Scripting.loadScript", script, name],
                               env=s.env, capture_output=True, text=True)
            if r.returncode != 0:
                return None
            subprocess.run(["gdbus", "call", "--session", "--dest", "org.kde.KWin",
                            "--object-path", "/Scripting", "--method",
                            "org.kde.kwin.Scripting.start"], env=s.env, capture_output=True)
            found = re.findall(r"PLUSGEOM Plussieren ([-\d. ]+)", s.log("kwin.log"))
            if not found:
                return None
            v = [float(x) for x in found[-1].split()]
            # The output as kwin states it, where it does (KWin 6): its own scale and size
            # stand, whatever was asked for.
            scale, device = asked_scale, asked_device
            out = re.findall(r"PLUSOUT (\d+) (\d+) ([\d.]+)", s.log("kwin.log"))
            if out and float(out[-1][2]) > 0:
                scale = float(out[-1][2])
                device = (round(int(out[-1][0]) * scale), round(int(out[-1][1]) * scale))
            last["screen"] = (device, scale)
            frame = tuple(round(x * scale) for x in v[:4])
            client = tuple(round(x * scale) for x in v[4:])
            g = {"frame": frame, "client": client}
            margins = (v[4] - v[0], v[5] - v[1], v[0] + v[2] - v[4] - v[6],
                       v[1] + v[3] - v[5] - v[7])
            faults = wayland_faults(g, device, scale, steps, margins, "kwin's frame",
                                    slack=0.01)
            last.update(g=g, faults=faults)
            return None if faults else g
        return settle(s, settled, last, 40, interval=0.5)
    finally:
        s.close()


# -- weston, headless ----------------------------------------------------------------

# weston's headless output takes whole scales only.
WESTON_SCALES = [1, 2]


def weston_row(program, steps, screen, scale):
    s = harness.Scratch(prefix="plussieren-weston-")
    try:
        s.own_session()
        logical = (screen[0] // scale, screen[1] // scale)
        # --debug offers weston-debug, whose scene graph tells where each window stands.
        proc = s.spawn(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                        "--width=%d" % logical[0], "--height=%d" % logical[1],
                        "--scale=%d" % scale, "--socket=plus-wayland", "--idle-time=0"],
                       "weston.log")
        socket = os.path.join(s.runtime, "plus-wayland")
        wait_for_socket(s, proc, socket, "weston", "weston.log")
        env = dict(s.env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                   QT_LOGGING_RULES="plussieren.debug=true")
        app = s.spawn([program], "program.log", env=env)
        last = {}

        def settled():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d" % app.returncode)
            try:
                scene = subprocess.run(["weston-debug", "scene-graph"], env=env,
                                       capture_output=True, text=True, timeout=5).stdout
            except subprocess.TimeoutExpired:
                return None
            m = re.search(r"top-level window 'Plussieren'.*?\n\s*position: \((-?\d+), (-?\d+)\)"
                          r" -> \((-?\d+), (-?\d+)\)\n\s*\[opaque: \((-?\d+), (-?\d+)\) -> "
                          r"\((-?\d+), (-?\d+)\)\]", scene)
            if not m:
                return None
            x0, y0, x1, y1, a0, b0, a1, b1 = (int(v) for v in m.groups())
            # The view is the window with the title bar Qt draws; its opaque part the
            # client area.
            g = {"frame": (x0 * scale, y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale),
                 "client": (a0 * scale, b0 * scale, (a1 - a0) * scale, (b1 - b0) * scale)}
            margins = (a0 - x0, b0 - y0, x1 - a1, y1 - b1)
            faults = wayland_faults(g, (logical[0] * scale, logical[1] * scale), scale, steps,
                                    margins, "Qt's title bar")
            last.update(g=g, faults=faults)
            return None if faults else g
        return settle(s, settled, last, 40, interval=0.3)
    finally:
        s.close()


def missing(tools):
    """The packages of the tools (program: package) that are not installed, as a row's
    reason to be left out; None where all are."""
    gone = sorted({pkg for tool, pkg in tools.items() if not shutil.which(tool)})
    return "not installed: " + ", ".join(gone) if gone else None


# The Wayland desktops: each one's row, its scales, and the tools it needs.
WAYLAND_DESKTOPS = [
    ("sway", sway_row, SWAY_SCALES, {"sway": "sway", "swaymsg": "sway"}),
    ("weston", weston_row, WESTON_SCALES, {"weston": "weston", "weston-debug": "weston"}),
    ("GNOME Wayland (mutter)", mutter_wayland_row, MUTTER_SCALES,
     {"mutter": "mutter", "gdbus": "libglib2.0-bin"}),
    ("KDE Wayland (kwin)", kwin_wayland_row, KWIN_SCALES,
     {"kwin_wayland": "kwin-wayland", "gdbus": "libglib2.0-bin"}),
]
# A monitor run at a mode below the one it prefers (a projector, or a screen set to a lower
# resolution in the display settings): the window fits the mode it runs at.
PREFERRED_MODE = ("GNOME Wayland (mutter)", (1920, 1080), 2, (2560, 1440))


def rows(program, steps):
    out = []
    for desktop, (tools, _) in X11_DESKTOPS.items():
        if missing(tools):
            out.append((desktop, None, None, missing(tools)))
            continue
        for screen in SCREENS:
            for scale_row in X11_SCALES:
                out.append((desktop, screen, scale_row[0],
                            lambda d=desktop, sc=screen, r=scale_row: x11_row(program, steps, d, sc, r)))
    for desktop in CLICK_DESKTOPS:
        if not missing(X11_DESKTOPS[desktop][0]):
            for i in range(FIRST_CLICKS):
                out.append((desktop, CLICK_SCREEN, "first click %d" % (i + 1),
                            lambda d=desktop: first_click(program, d)))
    for desktop, row, scales, tools in WAYLAND_DESKTOPS:
        if missing(tools):
            out.append((desktop, None, None, missing(tools)))
            continue
        for screen in SCREENS:
            for scale in scales:
                out.append((desktop, screen, "scale %g" % scale,
                            lambda r=row, sc=screen, k=scale: r(program, steps, sc, k)))
        if desktop == PREFERRED_MODE[0]:
            _, screen, scale, preferred = PREFERRED_MODE
            out.append((desktop, screen, "scale %g, preferred mode %dx%d" % ((scale,) + preferred),
                        lambda r=row: r(program, steps, screen, scale, preferred=preferred)))
    return out


def run_rows(todo, results):
    """Runs the rows side by side, each in a thread of its own; the X11 rows take their
    turns (TURNS) themselves, to start and settle, and leave them while their windows are
    only watched; the others hold a turn throughout."""
    def run(r):
        try:
            if r[2].startswith("first click") or r[0] in X11_DESKTOPS:
                return r[3]()
            with TURNS:
                return r[3]()
        except Exception as e:  # noqa: BLE001 - a row that could not run is a fault
            return None, ["%s: %s" % (type(e).__name__, e)], ""
    if not todo:
        return
    with concurrent.futures.ThreadPoolExecutor(len(todo)) as pool:
        for r, result in zip(todo, pool.map(run, todo)):
            results[r[:3]] = result


def kept_zoom_row(program, steps, desktop, g):
    """A kept zoom too large for the screen gives way to the fit: a screen one pixel taller
    than the frame of the window with a 20-pixel font (its frame as the scale-1 row measured
    it), with the largest zoom kept. The pixel to spare on each side leaves room only for
    the 19-pixel window."""
    cx, cy, cw, ch = g["client"]
    fx, fy, fw, fh = g["frame"]
    twenty = [st for st in steps if st[0] == 20][0]
    screen = (1920, twenty[3] + fh - ch + 1)
    return screen, lambda: x11_row(program, steps, desktop, screen, X11_SCALES[0],
                                   kept_zoom=4000, watch=False)


def tight_row(program, steps, desktop, g):
    """A screen on which the frame at scale 1.5 misses the room by less than one of the
    program's pixels (tight_screen): the window appears at the size it keeps there, a step
    smaller, and stays; watched from its first map."""
    cx, cy, cw, ch = g["client"]
    fx, fy, fw, fh = g["frame"]
    tight = tight_screen(steps, (cx - fx, cy - fy, fx + fw - cx - cw, fy + fh - cy - ch),
                         X11_SCALES[2][1])
    if not tight:
        return None
    screen, zoom = tight
    return screen, lambda: x11_row(program, steps, desktop, screen, X11_SCALES[2],
                                   kept_zoom=zoom if zoom != 1000 else None)


def zoom_keys_row(program, steps, desktop, g):
    """The zoom keys, on the largest screen (zoom_steps)."""
    return (1920, 1080), lambda: x11_row(program, steps, desktop, (1920, 1080), X11_SCALES[0],
                                         act=zoom_steps(steps, desktop), watch=False)


# The X11 rows that follow from what another row of the same desktop measured (the frame of
# the window, 1920x1080 at that scale; None: nothing), run once those are done: each one's
# label, that row's scale, and what makes the row. The kept zoom's and the zoom keys' windows
# are not watched from their first map: the scale-1 rows were, and the zoom keys move the
# window.
LATER_ROWS = [
    ("scale 1, kept zoom 4000", "scale 1", kept_zoom_row),
    ("scale 1.5, the frame over by less than a pixel", "scale 1.5", tight_row),
    ("scale 1, zoom keys", None, zoom_keys_row),
]


def main():
    global TURNS
    program, window_sizes = sys.argv[1], sys.argv[2]
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    harness.require_tools({"Xvfb": "xvfb", "xdotool": "xdotool", "xwininfo": "x11-utils",
                           "xprop": "x11-utils", "dbus-daemon": "dbus-daemon"})
    steps = sizes(window_sizes)
    def name(r):
        return "%s %s %s" % (r[0], "%dx%d" % r[1] if r[1] else "", r[2] or "")
    later_wanted = [(d, row) for d, (tools, _) in X11_DESKTOPS.items() if not missing(tools)
                    for row in LATER_ROWS if only in "%s %s" % (d, row[0])]
    # The rows the later ones take their frame from run too.
    bases = {(d, (1920, 1080), base) for d, (_, base, _) in later_wanted if base}
    todo = [r for r in rows(program, steps) if only in name(r) or r[:3] in bases]
    skipped = [r for r in todo if isinstance(r[3], str)]
    todo = [r for r in todo if not isinstance(r[3], str)]
    started = time.monotonic()
    results = {}
    tools = harness.Scratch(prefix="plussieren-desktops-")
    if shutil.which("kwin_wayland"):
        copy_kwin(tools)
    # Each row has its own servers; a few at a time keep a small machine's rows within
    # their deadlines.
    TURNS = threading.BoundedSemaphore(max(1, min(6, len(os.sched_getaffinity(0)) // 2)))
    run_rows(todo, results)
    later = []
    for desktop, (label, base, make) in later_wanted:
        g = results.get((desktop, (1920, 1080), base), (None,))[0] if base else None
        made = make(program, steps, desktop, g) if g or not base else None
        if made:
            later.append((desktop, made[0], label, made[1]))
    run_rows(later, results)
    todo += later
    tools.close()
    faults = []
    print("| desktop | screen | scale | frame (device px) | offset from centre | whole frame on "
          "screen | places after the first map | offset then | |")
    print("|---|---|---|---|---|---|---|---|---|")
    clicks = {}
    for r in todo:
        result = results[r[:3]]
        where = "%s %dx%d %s" % (r[0], r[1][0], r[1][1], r[2])
        if r[2].startswith("first click"):
            stepped, client, fault = result if len(result) == 3 and isinstance(result[0], bool) \
                else (False, None, "; ".join(result[1]))
            clicks.setdefault(r[0], []).append((stepped, client, fault))
            if fault:
                faults.append("%s: %s" % (where, fault))
            elif not stepped:
                faults.append("%s: the click on \"Einzelschritt\" at %s did not step" % (
                    where, "%d,%d %dx%d" % client))
            continue
        g, row_faults, log = result[:3]
        first = result[3] if len(result) > 3 else None
        seen = "-"
        if first:
            places, (ffx, ffy, ffw, ffh) = first
            seen = "%d: %s | %+.1f, %+.1f" % (
                len(places), "; ".join("%d,%d %dx%d" % c for _, c in places),
                ffx - (r[1][0] - ffw) / 2, ffy - (r[1][1] - ffh) / 2)
        else:
            seen += " | -"
        if g:
            fx, fy, fw, fh = g["frame"]
            ox, oy = offset(g, r[1])
            inside = fx >= 0 and fy >= 0 and fx + fw <= r[1][0] and fy + fh <= r[1][1]
            print("| %s | %dx%d | %s | %dx%d at %d,%d | %+.1f, %+.1f | %s | %s | %s |" % (
                r[0], r[1][0], r[1][1], r[2], fw, fh, fx, fy, ox, oy,
                "yes" if inside else "no", seen, "; ".join(row_faults) or "ok"))
        else:
            print("| %s | %dx%d | %s | - | - | - | - | - | %s |" % (
                r[0], r[1][0], r[1][1], r[2], "; ".join(row_faults)))
        if row_faults:
            faults.extend("%s: %s" % (where, f) for f in row_faults)
            if log:
                print("----- %s: program.log -----\n%s" % (where, log))
    for desktop, starts in clicks.items():
        print("\nFirst click, %s, %dx%d: %d of %d clicks stepped (button held %d ms)" % (
            desktop, CLICK_SCREEN[0], CLICK_SCREEN[1], sum(1 for st, _, _ in starts if st),
            len(starts), CLICK_HOLD * 1000))
    for desktop, screen, start, cycles in ZOOM_CYCLES:
        print("\nZoomed in and out %d times, %s, %dx%d: frame at %d,%d, then %s" % (
            CYCLES, desktop, screen[0], screen[1], start[0], start[1],
            ", ".join("%d,%d" % c[:2] for c in cycles) or "-"))
    for desktop, screen, table in ZOOM_TABLE:
        print("\nZoom steps, %s, %dx%d at scale 1:" % ((desktop,) + screen))
        print("| font px | zoom | window (device px) | frame at |")
        print("|---|---|---|---|")
        for pixels, zoom, w, h, x, y in table:
            print("| %d | %d | %dx%d | %d,%d |" % (pixels, zoom, w, h, x, y))
    for r in skipped:
        print("skipped %s: %s" % (r[0], r[3]))
    print("%d rows in %.0f s" % (len(todo), time.monotonic() - started))
    if faults:
        raise AssertionError("\n".join(faults))
    if not todo:
        harness.skip("no desktop to test")


if __name__ == "__main__":
    main()
