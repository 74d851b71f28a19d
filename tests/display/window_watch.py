# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where a program's window stands from the moment it is first mapped, read from the X
server (through libxcb, one round trip a sample) at once whenever the server reports a
change to the window or to any window it lies in (mapped, moved, resized, put into another
window, a property changed: the window manager's frames are watched as well), and at least
every few milliseconds between: every place it takes is seen, however briefly it is there.

Run as its own process, so that several watches side by side do not wait for each other:

    window_watch.py DISPLAY PID TITLE SECONDS [DEADLINE]

The window is the one of process PID (0: of any process) whose WM_NAME is TITLE; a window
manager that draws the title bar in a window of its own names that like the program's
(mutter 48), so the process decides. Prints one line each time something changes, the
first as soon as the window is mapped, flushed at once:

    MS X Y WIDTH HEIGHT LEFT TOP RIGHT BOTTOM

MS the milliseconds since the window was first seen mapped (0.0 on the first line); X, Y,
WIDTH, HEIGHT the client area on the root window, in device pixels; LEFT ... BOTTOM its
_NET_FRAME_EXTENTS, -1 each where it has none. "unmapped MS" where it leaves the screen.
Ends with 0 SECONDS after the first map, with 1 when no such window was mapped before the
DEADLINE (60 s by default).

samples(lines) reads such lines back.
"""

import ctypes
import ctypes.util
import select
import struct
import sys
import time


class _Cookie(ctypes.Structure):
    _fields_ = [("sequence", ctypes.c_uint)]


class _ScreenIterator(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("rem", ctypes.c_int), ("index", ctypes.c_int)]


class X:
    """The few requests the watch needs, on a connection of its own."""

    def __init__(self, display):
        xcb = ctypes.CDLL(ctypes.util.find_library("xcb") or "libxcb.so.1")
        self._free = ctypes.CDLL(None).free
        self._free.argtypes = [ctypes.c_void_p]
        u8, u16, u32, i16 = ctypes.c_uint8, ctypes.c_uint16, ctypes.c_uint32, ctypes.c_int16
        vp = ctypes.c_void_p
        for name, args, res in [
                ("xcb_connect", [ctypes.c_char_p, vp], vp),
                ("xcb_connection_has_error", [vp], ctypes.c_int),
                ("xcb_get_setup", [vp], vp),
                ("xcb_setup_roots_iterator", [vp], _ScreenIterator),
                ("xcb_intern_atom", [vp, u8, u16, ctypes.c_char_p], _Cookie),
                ("xcb_intern_atom_reply", [vp, _Cookie, vp], vp),
                ("xcb_query_tree", [vp, u32], _Cookie),
                ("xcb_query_tree_reply", [vp, _Cookie, vp], vp),
                ("xcb_query_tree_children", [vp], ctypes.POINTER(u32)),
                ("xcb_query_tree_children_length", [vp], ctypes.c_int),
                ("xcb_get_property", [vp, u8, u32, u32, u32, u32, u32], _Cookie),
                ("xcb_get_property_reply", [vp, _Cookie, vp], vp),
                ("xcb_get_property_value", [vp], vp),
                ("xcb_get_property_value_length", [vp], ctypes.c_int),
                ("xcb_get_window_attributes", [vp, u32], _Cookie),
                ("xcb_get_window_attributes_reply", [vp, _Cookie, vp], vp),
                ("xcb_translate_coordinates", [vp, u32, u32, i16, i16], _Cookie),
                ("xcb_translate_coordinates_reply", [vp, _Cookie, vp], vp),
                ("xcb_get_geometry", [vp, u32], _Cookie),
                ("xcb_get_geometry_reply", [vp, _Cookie, vp], vp),
                ("xcb_change_window_attributes", [vp, u32, u32, ctypes.POINTER(u32)], _Cookie),
                ("xcb_get_file_descriptor", [vp], ctypes.c_int),
                ("xcb_poll_for_event", [vp], vp),
                ("xcb_flush", [vp], ctypes.c_int),
                ("xcb_disconnect", [vp], None),
                ("xcb_get_image", [vp, u8, u32, i16, i16, u16, u16, u32], _Cookie),
                ("xcb_get_image_reply", [vp, _Cookie, vp], vp),
                ("xcb_get_image_data", [vp], vp),
                ("xcb_get_image_data_length", [vp], ctypes.c_int)]:
            f = getattr(xcb, name)
            f.argtypes, f.restype = args, res
        self.xcb = xcb
        self.c = xcb.xcb_connect(display.encode(), None)
        if not self.c or xcb.xcb_connection_has_error(self.c):
            raise SystemExit("window_watch: no X server at %s" % display)
        screen = xcb.xcb_setup_roots_iterator(xcb.xcb_get_setup(self.c)).data
        self.root = struct.unpack_from("=I", ctypes.string_at(screen, 4))[0]

    def close(self):
        if self.c:
            self.xcb.xcb_disconnect(self.c)
            self.c = None

    def _reply(self, ptr, size):
        if not ptr:
            return None
        data = ctypes.string_at(ptr, size)
        self._free(ptr)
        return data

    def atom(self, name):
        r = self._reply(self.xcb.xcb_intern_atom_reply(
            self.c, self.xcb.xcb_intern_atom(self.c, 0, len(name), name.encode()), None), 12)
        return struct.unpack_from("=I", r, 8)[0] if r else 0

    def children(self, window):
        r = self.xcb.xcb_query_tree_reply(self.c, self.xcb.xcb_query_tree(self.c, window), None)
        if not r:
            return []
        n = self.xcb.xcb_query_tree_children_length(r)
        kids = list(self.xcb.xcb_query_tree_children(r)[:n])
        self._free(r)
        return kids

    def parent(self, window):
        r = self._reply(self.xcb.xcb_query_tree_reply(
            self.c, self.xcb.xcb_query_tree(self.c, window), None), 16)
        return struct.unpack_from("=I", r, 12)[0] if r else 0

    def watch_events(self, window, ancestors):
        """Asks the server to report the window's changes and those of the windows it lies
        in: where they stand, whether they are mapped, and the window's properties."""
        for w in [window] + ancestors:
            mask = STRUCTURE_NOTIFY | (PROPERTY_CHANGE if w == window else 0)
            self.xcb.xcb_change_window_attributes(self.c, w, CW_EVENT_MASK,
                                                  (ctypes.c_uint32 * 1)(mask))
        self.xcb.xcb_flush(self.c)

    def wait_for_events(self, timeout):
        """Waits up to timeout seconds for what the server reports; returns whether the
        window was put into another one (its frames then change)."""
        fd = self.xcb.xcb_get_file_descriptor(self.c)
        reparented, got = False, False
        while True:
            e = self.xcb.xcb_poll_for_event(self.c)
            if not e:
                if got:
                    return reparented
                ready, _, _ = select.select([fd], [], [], timeout)
                if not ready:
                    return reparented
                got = True
                continue
            got = True
            reparented = reparented or (ctypes.string_at(e, 1)[0] & 0x7f) == REPARENT_NOTIFY
            self._free(e)

    def get_property(self, window, prop, kind, length=256):
        return self.xcb.xcb_get_property(self.c, 0, window, prop, kind, 0, length)

    def property_value(self, cookie):
        """The property's format and bytes, or (0, b"") where the window has none."""
        r = self.xcb.xcb_get_property_reply(self.c, cookie, None)
        if not r:
            return 0, b""
        fmt = ctypes.string_at(r, 2)[1]
        value = ctypes.string_at(self.xcb.xcb_get_property_value(r),
                                 self.xcb.xcb_get_property_value_length(r))
        self._free(r)
        return fmt, value

    def pixels(self, window, x, y, width):
        """A row of the window's pixels as (r, g, b), or None where it cannot be read; for
        the X server's usual 24-bit colour, four bytes a pixel."""
        r = self.xcb.xcb_get_image_reply(self.c, self.xcb.xcb_get_image(
            self.c, Z_PIXMAP, window, x, y, width, 1, 0xffffffff), None)
        if not r:
            return None
        depth = ctypes.string_at(r, 2)[1]
        data = ctypes.string_at(self.xcb.xcb_get_image_data(r),
                                self.xcb.xcb_get_image_data_length(r))
        self._free(r)
        if depth not in (24, 32) or len(data) < 4 * width:
            return None
        return [(data[4 * i + 2], data[4 * i + 1], data[4 * i]) for i in range(width)]

    def sample(self, window, extents_atom):
        """(viewable, (x, y, width, height, left, top, right, bottom)), or None where the
        window is gone. The four requests go out together: one round trip."""
        xcb = self.xcb
        attrs = xcb.xcb_get_window_attributes(self.c, window)
        where = xcb.xcb_translate_coordinates(self.c, window, self.root, 0, 0)
        size = xcb.xcb_get_geometry(self.c, window)
        extents = self.get_property(window, extents_atom, CARDINAL, 4)
        a = self._reply(xcb.xcb_get_window_attributes_reply(self.c, attrs, None), 27)
        t = self._reply(xcb.xcb_translate_coordinates_reply(self.c, where, None), 16)
        g = self._reply(xcb.xcb_get_geometry_reply(self.c, size, None), 20)
        fmt, e = self.property_value(extents)
        if not (a and t and g):
            return None
        x, y = struct.unpack_from("=hh", t, 12)
        w, h = struct.unpack_from("=HH", g, 16)
        # _NET_FRAME_EXTENTS is left, right, top, bottom.
        left, right, top, bottom = struct.unpack("=4I", e) if fmt == 32 and len(e) == 16 \
            else (-1, -1, -1, -1)
        return a[26] == MAP_STATE_VIEWABLE, (x, y, w, h, left, top, right, bottom)


CARDINAL = 6
WM_NAME = 39
ANY = 0
MAP_STATE_VIEWABLE = 2
CW_EVENT_MASK = 2048
STRUCTURE_NOTIFY = 1 << 17
PROPERTY_CHANGE = 1 << 22
REPARENT_NOTIFY = 21
Z_PIXMAP = 2
# Between the changes the server reports, the window is read again at least this often.
IDLE_SAMPLE = 0.005


def find_window(x, pid, title, others, parent, depth, pid_atom):
    """The window of process pid named title among parent's descendants (a window manager
    puts it into frames of its own), or None yet. Windows of other processes go into others,
    not to be asked again; their children are still looked through, since a frame is such a
    window (mutter 48 draws its frames in a process of its own, which owns them), and the
    program's window may already stand in one when it is first looked for."""
    kids = x.children(parent)
    fresh = [w for w in kids if w not in others]
    asked = [(w, x.get_property(w, pid_atom, CARDINAL, 1), x.get_property(w, WM_NAME, ANY))
             for w in fresh]
    for w, pid_cookie, name_cookie in asked:
        fmt, p = x.property_value(pid_cookie)
        _, name = x.property_value(name_cookie)
        owner = struct.unpack("=I", p)[0] if fmt == 32 and len(p) == 4 else None
        if (pid == 0 or owner == pid) and name.decode(errors="replace") == title:
            return w
        if pid and owner is not None and owner != pid:
            others.add(w)
    if depth > 0:
        for w in kids:
            found = find_window(x, pid, title, others, w, depth - 1, pid_atom)
            if found:
                return found
    return None


def ancestors(x, window):
    chain, w = [], window
    while True:
        p = x.parent(w)
        if not p or p == x.root:
            return chain
        chain.append(p)
        w = p


def watch(display, pid, title, seconds, deadline=60.0, out=sys.stdout):
    x = X(display)
    pid_atom, extents_atom = x.atom("_NET_WM_PID"), x.atom("_NET_FRAME_EXTENTS")
    give_up = time.monotonic() + deadline
    others, window, seen, last = set(), None, None, None
    while True:
        now = time.monotonic()
        if seen is None and now > give_up:
            print("window_watch: no window %r of process %d was mapped" % (title, pid),
                  file=sys.stderr)
            return 1
        if seen is not None and now - seen > seconds:
            return 0
        if window is None:
            window = find_window(x, pid, title, others, x.root, 3, pid_atom)
            if window is None:
                time.sleep(0.002)
                continue
            x.watch_events(window, ancestors(x, window))
        s = x.sample(window, extents_atom)
        at = time.monotonic()
        if s is None:
            if seen is not None:
                print("unmapped %.1f" % ((at - seen) * 1000), file=out, flush=True)
                return 0
            window = None
            continue
        if not s[0]:
            if seen is not None:
                print("unmapped %.1f" % ((at - seen) * 1000), file=out, flush=True)
                seen, last = None, None
                give_up = at + deadline
        else:
            if seen is None:
                seen = at
            if s[1] != last:
                last = s[1]
                print("%.1f %s" % ((at - seen) * 1000, " ".join(str(v) for v in last)),
                      file=out, flush=True)
        if x.wait_for_events(IDLE_SAMPLE):
            x.watch_events(window, ancestors(x, window))


def samples(lines):
    """The lines a watch printed, as (ms, (x, y, w, h), (left, top, right, bottom)); the
    extents None where the window had none."""
    out = []
    for line in lines:
        v = line.split()
        if len(v) != 9:
            continue
        nums = [int(n) for n in v[1:]]
        extents = tuple(nums[4:]) if nums[4] >= 0 else None
        out.append((float(v[0]), tuple(nums[:4]), extents))
    return out


if __name__ == "__main__":
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    sys.exit(watch(sys.argv[1], int(sys.argv[2]), sys.argv[3], float(sys.argv[4]),
                   float(sys.argv[5]) if len(sys.argv) > 5 else 60.0))
