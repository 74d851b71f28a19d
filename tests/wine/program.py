# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The zipped Windows program under Wine, as a pupil uses it: unpacked from the zip into a
folder of its own (nothing of the build on Wine's search path, so a library missing from
the zip fails here), started on Wine's X display, 10 and 7 typed into the two fields, Alt+P,
and the sum register read from the screen's pixels: its nine bit cells must show 17
(red for a 1, green for a 0). Alt+B then closes it, with exit code 0.

Where the window stands is read from the X server from its first map on, for three seconds
while the test types (tests/display/window_watch.py): it must appear where it stays, at one
place, with its frame (the frame Windows states, as the program's log reports it from Qt)
centred on the screen to two pixels each way. Then Ctrl++ and Ctrl+-, five times: the
window must stand exactly where it stood.

    program.py ZIP [SCREENSHOT.png]

Run by CTest in the Windows build (tools/windows/test.sh sets up Wine: WINEPREFIX and a
wineserver that stays, DISPLAY). The screenshot after 10 + 7 is written where asked.
"""

import os
import re
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "display"))
from harness import Scratch, require_tools, wait_until  # noqa: E402
import window_watch  # noqa: E402
from winetools import PROGRAM_TITLE, visible_window, windows_path  # noqa: E402
from xwd import read_xwd, write_png  # noqa: E402

WATCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "display", "window_watch.py")
WATCH_SECONDS = 3
ZOOM_CYCLES = 5

# The cells' colours (platform/base/colors.h): clRed for a 1, clGreen (0, 128, 0) for a 0.
RED = (255, 0, 0)
GREEN = (0, 128, 0)
# A run of one colour at least this long across a row is a bit cell's box (27 pixels at
# scale 1), not a glyph's edge or a line.
MIN_BOX = 12


def register_rows(rows):
    """The rows of bit cells on the screen, top to bottom: for each run of screen rows
    with the same cells, the bits they show, the leftmost first (1 for red, 0 for green)."""
    registers = []
    last = None
    for row in rows:
        bits = []
        x = 0
        while x < len(row):
            colour = row[x]
            end = x
            while end < len(row) and row[end] == colour:
                end += 1
            if colour in (RED, GREEN) and end - x >= MIN_BOX:
                bits.append(1 if colour == RED else 0)
            x = end
        if bits and bits != last:
            registers.append(bits)
        last = bits if bits else None
    return registers


def screen_size(server):
    return server.sample(server.root, 0)[1][2:4]


def client_area(server, wid):
    """The window's client area on the screen (Wine's X window holds it), or None."""
    s = server.sample(int(wid), 0)
    return s[1][:4] if s else None


def first_map(watch, log, server):
    """Where the window stood from its first map: one place, its frame (the client area and
    the margins Qt reports) centred on the screen. Returns the client area."""
    out, err = watch.communicate(timeout=WATCH_SECONDS + 120)
    if watch.returncode != 0:
        raise AssertionError("the window's watch: %s" % err.strip())
    samples = window_watch.samples(out.splitlines())
    places = []
    for ms, client, _ in samples:
        if not places or places[-1][1] != client:
            places.append((ms, client))
    print("after the first map: %s" % "; ".join("%d,%d %dx%d from %.1f ms" % (c + (ms,))
                                                for ms, c in places))
    if len(places) != 1 or "unmapped" in out:
        raise AssertionError("after its first map the window stood at %d places%s" % (
            len(places), " and left the screen" if "unmapped" in out else ""))
    margins = re.findall(r"frame QMargins\((-?\d+), (-?\d+), (-?\d+), (-?\d+)\)", log)
    if not margins:
        raise AssertionError("the program's log states no frame:\n%s" % log[-2000:])
    l, t, r, b = (int(v) for v in margins[-1])
    x, y, w, h = places[0][1]
    fx, fy, fw, fh = x - l, y - t, w + l + r, h + t + b
    W, H = screen_size(server)
    ox, oy = fx - (W - fw) / 2, fy - (H - fh) / 2
    print("the frame Qt reports, %d,%d,%d,%d: %d,%d %dx%d, %+.1f, %+.1f from the centre" % (
        l, t, r, b, fx, fy, fw, fh, ox, oy))
    if abs(ox) > 2 or abs(oy) > 2:
        raise AssertionError("the frame stood %+.1f, %+.1f from the centre" % (ox, oy))
    return places[0][1]


def zoom_cycles(server, wid, placed, xdotool):
    """Ctrl++ and Ctrl+-, five times, each waited for: the window must come back to exactly
    where it stood. The window system takes the new size and the new place one after the
    other; each step is taken once the client area has its size and stands about the centre
    of where it stood before (to a pixel each way)."""
    def about(before, larger):
        def step():
            now = client_area(server, wid)
            if not now or (now[2:] > before[2:]) != larger or now[2:] == before[2:]:
                return None
            return now if (abs((2 * now[0] + now[2]) - (2 * before[0] + before[2])) <= 2
                           and abs((2 * now[1] + now[3]) - (2 * before[1] + before[3])) <= 2) else None
        return wait_until(step, 30, "the window %s about its centre" % ("larger" if larger else "smaller"))
    now, seen = placed, []
    for _ in range(ZOOM_CYCLES):
        xdotool("keydown", "ctrl", "key", "equal", "keyup", "ctrl")
        now = about(now, True)
        xdotool("keydown", "ctrl", "key", "minus", "keyup", "ctrl")
        now = about(now, False)
        seen.append(now)
    print("zoomed in and out %d times: %s" % (ZOOM_CYCLES, ", ".join("%d,%d %dx%d" % c for c in seen)))
    if any(c != placed for c in seen):
        raise AssertionError("zoomed in and out, the window stood at %s, not at %d,%d %dx%d" % (
            ", ".join("%d,%d %dx%d" % c for c in seen), *placed))


def main():
    zip_path = sys.argv[1]
    screenshot = sys.argv[2] if len(sys.argv) > 2 else None
    require_tools({"xdotool": "xdotool", "xwd": "x11-apps", "wine": "wine"})
    with Scratch("plussieren-wine-") as s:
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(s.scratch)
        folders = [d for d in os.listdir(s.scratch) if os.path.isdir(os.path.join(s.scratch, d))]
        if len(folders) != 1:
            raise AssertionError("the zip holds %s, not one folder" % folders)
        exe = os.path.join(s.scratch, folders[0], "plussieren.exe")
        if not os.path.isfile(exe):
            raise AssertionError("the zip's folder has no plussieren.exe")

        # Wine's desktop is bound to the display its session started on (tools/windows/
        # test.sh's), so the program's window is there; the tests that show windows on it
        # take turns (RESOURCE_LOCK in tests/CMakeLists.txt).
        if "DISPLAY" not in os.environ:
            raise AssertionError("DISPLAY must be set (tools/windows/test.sh does)")
        env = dict(os.environ)
        env.pop("WINEPATH", None)
        # The program's log says what frame Qt reports (Wine hands a WINEQT_ variable to the
        # program as QT_, and Qt logs to stderr only when told).
        program = s.spawn(["wine", windows_path(exe)],
                          "program.log", env=dict(env, WINEQT_LOGGING_RULES="plussieren.debug=true",
                                                  WINEQT_FORCE_STDERR_LOGGING="1"))
        watch = s.adopt(subprocess.Popen(
            [sys.executable, WATCH, env["DISPLAY"], "0", "Plussieren", str(WATCH_SECONDS), "120"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
            text=True))

        wid = wait_until(lambda: visible_window(PROGRAM_TITLE), 120,
                         "the window 'Plussieren' on the display")

        def xdotool(*args):
            subprocess.run(["xdotool", *args], env=env, check=True, timeout=30)

        # Without a window manager a click activates Wine's window: one on the window's
        # background, beside its controls. The focus starts in the first register (tab
        # order 0 in adder/UAdd.lyt); four Tabs reach the first field (4), one more the
        # second (5). Each field's text is replaced by its addend, then Plussieren.
        xdotool("mousemove", "--window", wid, "8", "300", "click", "1")
        xdotool("key", "--delay", "50", "Tab", "Tab", "Tab", "Tab", "ctrl+a")
        xdotool("type", "--delay", "50", "10")
        xdotool("key", "--delay", "50", "Tab", "ctrl+a")
        xdotool("type", "--delay", "50", "7")
        xdotool("keydown", "alt", "key", "p", "keyup", "alt")

        # Outside the logs, which a failure prints.
        os.mkdir(os.path.join(s.scratch, "screen"))
        shot = os.path.join(s.scratch, "screen", "screen.xwd")

        def sum_shown():
            subprocess.run(["xwd", "-id", wid, "-silent", "-out", shot], env=env, check=True,
                           timeout=30)
            registers = [r for r in register_rows(read_xwd(shot)) if len(r) == 9]
            # The carry register stands above the sum register; both have nine bits.
            if len(registers) == 2 and registers[1] == [int(b) for b in format(17, "09b")]:
                return registers
            return None

        try:
            registers = wait_until(sum_shown, 60, "17 in the sum register's cells")
        finally:
            if screenshot and os.path.exists(shot):
                write_png(screenshot, read_xwd(shot))
        # 10 + 7: the carries go into bits 2, 3 and 4 (0b01010 + 0b00111).
        expected_carry = [int(b) for b in format(0b11100, "09b")]
        if registers[0] != expected_carry:
            raise AssertionError("carry register shows %s, expected %s" % (registers[0],
                                                                          expected_carry))
        print("sum register: %s, carry register: %s" % (registers[1], registers[0]))

        server = window_watch.X(env["DISPLAY"])
        placed = first_map(watch, s.log("program.log"), server)
        zoom_cycles(server, wid, placed, xdotool)
        server.close()

        xdotool("keydown", "alt", "key", "b", "keyup", "alt")
        rc = program.wait(timeout=60)
        if rc != 0:
            raise AssertionError("the program ended with exit code %d after Alt+B" % rc)
        print("closed by Alt+B, exit code 0")


if __name__ == "__main__":
    main()
