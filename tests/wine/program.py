# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The zipped Windows program under Wine, as a pupil uses it: unpacked from the zip into a
folder of its own (nothing of the build on Wine's search path, so a library missing from
the zip fails here), started on Wine's X display, 10 and 7 typed into the two fields, Alt+P,
and the sum register read from the screen's pixels: its nine bit cells must show 17
(red for a 1, green for a 0). Alt+B then closes it, with exit code 0.

    program.py ZIP [SCREENSHOT.png]

Run by CTest in the Windows build (tools/windows/test.sh sets up Wine: WINEPREFIX and a
wineserver that stays, DISPLAY). The screenshot after 10 + 7 is written where asked.
"""

import os
import struct
import subprocess
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import Scratch, require_tools, wait_until  # noqa: E402

# The cells' colours (platform/colors.h): clRed for a 1, clGreen (0, 128, 0) for a 0.
RED = (255, 0, 0)
GREEN = (0, 128, 0)
# A run of one colour at least this long across a row is a bit cell's box (27 pixels at
# scale 1), not a glyph's edge or a line.
MIN_BOX = 12


def read_xwd(path):
    """The picture of an xwd file (ZPixmap, 24 or 32 bits a pixel) as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    red_mask, green_mask, blue_mask = header[14:17]
    ncolors = header[19]
    if bits_per_pixel not in (24, 32) or depth < 24:
        raise AssertionError("xwd: %d bits a pixel, depth %d; 24 or 32 and 24 expected"
                             % (bits_per_pixel, depth))
    offset = header_size + 12 * ncolors
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + size * width]
        pixels = (int.from_bytes(line[i:i + size], order) for i in range(0, len(line), size))
        rows.append([((p & red_mask) >> rs, (p & green_mask) >> gs, (p & blue_mask) >> bs)
                     for p in pixels])
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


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
        program = s.spawn(["wine", "Z:" + os.path.realpath(exe).replace("/", "\\")],
                          "program.log", env=env)

        def window():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Plussieren$"],
                                 env=env, capture_output=True, text=True).stdout.split()
            return out[0] if out else None

        wid = wait_until(window, 120, "the window 'Plussieren' on the display")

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

        xdotool("keydown", "alt", "key", "b", "keyup", "alt")
        rc = program.wait(timeout=60)
        if rc != 0:
            raise AssertionError("the program ended with exit code %d after Alt+B" % rc)
        print("closed by Alt+B, exit code 0")


if __name__ == "__main__":
    main()
