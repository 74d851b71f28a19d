# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""A lesson worked from the keyboard alone: no pointer moves or clicks.

Starts the real program in a session of its own (an X server, the accessibility bus),
with a settings file that holds nonsense, and drives it with xdotool keys only: Tab to
the fields, type 10 and 5, Alt+E twice, Shift+Tab back into the carry register, arrows
to bit 2 (the next position to add), the Menu key, Return on "Bit 2 umschalten", Alt+P.
It reads through AT-SPI, as a screen reader does, what the program shows: the context
menu and its German entries, the carry set by hand and the sum that takes it in,
10 + 5 + 4 = 19. Then it switches the "Ziffern" view from the menu opened with
Shift+F10, and finds the choice kept at the next start.

Usage: keyboard_carry.py PATH-TO-PROGRAM
"""

import os
import sys

import session
from session import Events, Session, Window, bits_of, state_names, text_of, value_cells

A, B = 10, 5
CARRY_BIT = 2  # the position the third step adds


class Lesson(Window):
    """The window, and the events that tell where the focus is and which menu shows."""

    def __init__(self, s):
        super().__init__(s)
        self.watch = Events(self.pyatspi, "object:state-changed:showing",
                            "object:state-changed:focused", "focus:")

    def key(self, *keys):
        self.s.xdotool("key", "--delay", "60", *keys)

    def digits(self, name):
        return self.register_digits(name)

    def wait_focused(self, obj, what):
        self.watch.wait(lambda: "focused" in state_names(obj), what)

    def wait_text(self, name, text):
        self.watch.wait(lambda: text_of(self.field(name)) == text, "%s to read %s" % (name, text))

    def popup(self, mark, name):
        """The popup menu named `name` that showed since mark."""
        def found():
            for e in self.watch.since(mark):
                if e.type == "object:state-changed:showing" and e.role == "popup menu" \
                        and e.detail == 1 and e.name == name:
                    return e.source
            return None
        return self.watch.wait(found, "the context menu %r" % name)

    def focused_item(self, mark):
        def found():
            for e in reversed(self.watch.since(mark)):
                if e.type == "object:state-changed:focused" and e.detail == 1 \
                        and e.role == "menu item":
                    return e.name
            return None
        return self.watch.wait(found, "a menu entry to take the focus")

    def menu_entries(self, menu):
        return [(menu.getChildAtIndex(i).getRoleName(), menu.getChildAtIndex(i).name)
                for i in range(menu.childCount)]


def pointer(s):
    return s.run(["xdotool", "getmouselocation"], check=True).stdout.strip()


def set_carry_between_steps(s, lesson):
    w = s.program_window()
    s.xdotool("windowfocus", "--sync", w)
    lesson.wait_focused(lesson.table("Summand 1, binär"), "the first register to take the focus")
    lesson.key("Tab", "Tab", "Tab", "Tab")
    lesson.wait_focused(lesson.field("Summand 1"), "the first field")
    lesson.key("ctrl+a")
    s.xdotool("type", "--delay", "60", str(A))
    lesson.key("Tab")
    lesson.wait_focused(lesson.field("Summand 2"), "the second field")
    lesson.key("ctrl+a")
    s.xdotool("type", "--delay", "60", str(B))
    lesson.wait_text("Summand 1", str(A))
    lesson.wait_text("Summand 2", str(B))
    # Two steps: bits 0 and 1 of the sum.
    lesson.key("alt+e")
    lesson.wait_text("Summe", str((A + B) & 0b1))
    lesson.key("alt+e")
    lesson.wait_text("Summe", str((A + B) & 0b11))
    carry_before = lesson.digits("Übertrag, binär")
    assert carry_before == bits_of(0, 9), carry_before  # 10 + 5 carries nothing
    print("typed %d and %d, two steps: the sum reads %s" % (A, B, text_of(lesson.field("Summe"))))

    # Back into the carry register and to the bit the next step adds.
    lesson.key("shift+Tab", "shift+Tab", "shift+Tab")
    carry = lesson.table("Übertrag, binär")
    lesson.wait_focused(carry, "the carry register")
    lesson.key("End")
    lesson.key(*(["Left"] * CARRY_BIT))
    cell = value_cells(carry)[8 - CARRY_BIT]
    lesson.wait_focused(cell, "bit %d of the carry register" % CARRY_BIT)

    mark = len(lesson.watch.seen)
    lesson.key("Menu")
    menu = lesson.popup(mark, "Übertrag, binär")
    entries = lesson.menu_entries(menu)
    # The screen reader hears every entry by its name, the zoom's three too.
    assert entries == [("menu item", "Bit %d umschalten" % CARRY_BIT), ("separator", ""),
                       ("menu item", "Ziffern"), ("separator", ""),
                       ("menu item", "Vergrößern"), ("menu item", "Verkleinern"),
                       ("menu item", "Originalgröße")], entries
    assert lesson.focused_item(mark) == "Bit %d umschalten" % CARRY_BIT
    print("Menu key: menu %r with %r" % (menu.name, [n for r, n in entries if n]))
    # Opening the menu set nothing.
    assert lesson.digits("Übertrag, binär") == carry_before
    lesson.key("Return")
    expected_carry = bits_of(1 << CARRY_BIT, 9)
    lesson.watch.wait(lambda: lesson.digits("Übertrag, binär") == expected_carry,
                      "the carry bit to be set")
    assert text_of(lesson.field("Summe")) == str((A + B) & 0b11)
    lesson.key("alt+p")
    expected_sum = A + B + (1 << CARRY_BIT)
    lesson.wait_text("Summe", str(expected_sum))
    print("Return on 'Bit %d umschalten', Alt+P: the carry reads %s, the sum %d + %d + %d = %s" %
          (CARRY_BIT, "".join(lesson.digits("Übertrag, binär")), A, B, 1 << CARRY_BIT,
           text_of(lesson.field("Summe"))))


def switch_digits(s, lesson, settings):
    carry = lesson.digits("Übertrag, binär")
    mark = len(lesson.watch.seen)
    lesson.key("shift+F10")
    menu = lesson.popup(mark, "Übertrag, binär")
    assert lesson.focused_item(mark) == "Bit %d umschalten" % CARRY_BIT
    mark = len(lesson.watch.seen)
    lesson.key("Down")
    assert lesson.focused_item(mark) == "Ziffern"
    lesson.key("Return")
    lesson.watch.wait(lambda: os.path.exists(settings) and "Ziffern=true" in open(settings).read(),
                      "the choice to be kept in " + settings)
    # Switching the view changes no bit.
    assert lesson.digits("Übertrag, binär") == carry, (carry, lesson.digits("Übertrag, binär"))
    print("Shift+F10, Down, Return on 'Ziffern': kept as %r" % open(settings).read().strip())


def main():
    session.require_tools()
    session.require_pyatspi()
    with Session(sys.argv[1]) as s:
        folder = os.path.join(s.env["XDG_CONFIG_HOME"], "plussieren")
        os.makedirs(folder)
        settings = os.path.join(folder, "plussieren.conf")
        with open(settings, "wb") as f:
            f.write(b"[Ansicht\nZiffern==\x00\xff\xfe vielleicht\n[[[\n")
        before = pointer(s)
        s.start_program()
        lesson = Lesson(s)
        try:
            set_carry_between_steps(s, lesson)
            switch_digits(s, lesson, settings)
        finally:
            lesson.watch.close()
        lesson.key("alt+b")
        assert s.app.wait(timeout=10) == 0, s.app.returncode

        # The next start shows the kept choice: "Ziffern" is checked.
        s.start_program()
        lesson = Lesson(s)
        try:
            w = s.program_window()
            s.xdotool("windowfocus", "--sync", w)
            lesson.wait_focused(lesson.table("Summand 1, binär"), "the first register")
            mark = len(lesson.watch.seen)
            lesson.key("Menu")
            menu = lesson.popup(mark, "Summand 1, binär")
            digits = menu.getChildAtIndex(2)
            assert digits.name == "Ziffern", digits.name
            assert "checked" in state_names(digits), state_names(digits)
            print("next start: 'Ziffern' is checked")
            lesson.key("Escape")
        finally:
            lesson.watch.close()
        lesson.key("alt+b")
        assert s.app.wait(timeout=10) == 0, s.app.returncode
        assert pointer(s) == before, (before, pointer(s))
        print("the pointer stayed at %s throughout" % before)


if __name__ == "__main__":
    main()
