# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""A picture in the X server's own dump format (XWD), as xwd writes it and as Xvfb keeps
its screen in a file (-fbdir): read as rows of (r, g, b), top row first, and such rows
written as a PNG file, to be looked at.

    from xwd import read_xwd, write_png
    rows = read_xwd(path)
    write_png("screen.png", rows)
"""

import struct
import zlib


def read_xwd(path):
    """The pixels of an XWD file of 24 or 32 bits a pixel (ZPixmap, the X server's usual
    true colour), as a list of rows, each a list of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = header[0], header[3], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks = header[14:17]
    colours = header[19]
    if bits_per_pixel not in (24, 32) or depth < 24:
        raise AssertionError("xwd: %d bits a pixel, depth %d; 24 or 32 and 24 expected"
                             % (bits_per_pixel, depth))
    start = header_size + 12 * colours
    size = bits_per_pixel // 8
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    lines = [data[start + y * bytes_per_line: start + y * bytes_per_line + size * width]
             for y in range(height)]
    if all(m >> s == 0xff and s % 8 == 0 for m, s in zip(masks, shifts)):
        # Each colour a byte of its own (as always on Xvfb): taken from the line as it
        # stands, every size-th byte from that colour's place in the pixel.
        places = [s // 8 if byte_order == 0 else size - 1 - s // 8 for s in shifts]
        return [list(zip(line[places[0]::size], line[places[1]::size], line[places[2]::size]))
                for line in lines]
    order = "little" if byte_order == 0 else "big"
    rows = []
    for line in lines:
        pixels = (int.from_bytes(line[i:i + size], order) for i in range(0, len(line), size))
        rows.append([tuple((p & m) >> s for m, s in zip(masks, shifts)) for p in pixels])
    return rows


def write_png(path, rows):
    """Rows of (r, g, b), as read_xwd gives them, as a PNG file (8 bits a colour)."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))
