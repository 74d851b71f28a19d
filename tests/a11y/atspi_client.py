# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plussieren as a screen reader's client library sees it.

Starts the real program in a session of its own and reads it through AT-SPI with
pyatspi, the library Orca is built on: every value cell of the four registers, a check
box, with its name, text, check state and actions; the three number fields; the progress
bar. Then it types 300 into the first field and reads 44 back from the first register's
cells, toggles a bit through the cell's toggle action, and checks which objects
told the accessibility bus about a change.

Usage: atspi_client.py PATH-TO-PROGRAM
"""

import sys

import session
from session import (Events, Session, Window, bits_of, find, state_names, text_of, value_cells,
                     wait_until)

REGISTERS = [("Summand 1, binär", 8), ("Summand 2, binär", 8), ("Übertrag, binär", 9),
             ("Summe, binär", 9)]
FIELDS = ["Summand 1", "Summand 2", "Summe"]


def check_start_state(c):
    # All 34 value cells: check boxes named after their bit, holding 0 as their text, not
    # checked, with one action, Qt's standard "Toggle", described in German, and no key
    # for it. (Qt's bridge passes on "checked" but never "checkable".)
    count = 0
    for name, width in REGISTERS:
        cells = value_cells(c.table(name))
        assert len(cells) == width, (name, len(cells))
        for col, cell in enumerate(cells):
            k = width - 1 - col
            assert cell.name == "Bit %d, Wertigkeit %d" % (k, 1 << k), (name, col, cell.name)
            assert text_of(cell) == "0", (name, cell.name, text_of(cell))
            states = state_names(cell)
            assert "checked" not in states, (name, cell.name, states)
            action = cell.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            assert names == ["Toggle"], (name, cell.name, names)
            assert action.getDescription(0) == "Schaltet das Bit zwischen 0 und 1 um", \
                (name, cell.name, action.getDescription(0))
            assert action.getKeyBinding(0) == "", (name, cell.name, action.getKeyBinding(0))
            count += 1
    assert count == 34, count
    for name in FIELDS:
        assert text_of(c.field(name)) == "0", (name, text_of(c.field(name)))
    bar = find(c.frame, "ROLE_PROGRESS_BAR", "Verbleibende Schritte")
    assert bar.queryValue().currentValue == 9, bar.queryValue().currentValue
    assert bar.description == "9 von 9 Schritten übrig", bar.description
    print("start: 34 value cells read 0, three fields read 0, progress bar 9 of 9")


def type_300(c, events):
    field = c.field("Summand 1")
    x, y = session.centre(field)
    c.s.xdotool("mousemove", "--sync", x, y)
    c.s.xdotool("click", "1")
    wait_until(lambda: "focused" in state_names(field), 10, "the first field to take the focus")
    mark = len(events.seen)
    c.s.xdotool("key", "ctrl+a")
    c.s.xdotool("type", "--delay", "60", "300")
    # 300 does not fit into 8 bits; the register keeps 44 and the field is rewritten.
    wait_until(lambda: text_of(field) == "44", 10, "the first field to read 44")
    digits = c.register_digits("Summand 1, binär")
    assert digits == bits_of(44, 8), digits
    assert digits == list("00101100")
    checked = ["checked" in state_names(cell) for cell in value_cells(c.table("Summand 1, binär"))]
    assert checked == [d == "1" for d in digits], checked
    for name, width in REGISTERS[1:]:
        assert c.register_digits(name) == bits_of(0, width), name
    assert text_of(c.field("Summe")) == "0"
    # The typing reached this client as events too: from here on the program knows that
    # it listens, and sends it every change.
    events.wait_for(mark, lambda seen: ("object:text-changed:insert", "Summand 1") in
                    {(e.type, e.name) for e in seen}, "the typed text as an event")
    print("typed 300: the first field reads %s, the first register %s" %
          (text_of(field), "".join(digits)))


def toggle_by_action(c, events):
    """The toggle action on bit 0 toggles it as a double click does, and tells only what
    changed."""
    first = c.field("Summand 1")
    events.drain(0, lambda: text_of(first))  # what the typing sent is over
    mark = len(events.seen)
    cells = value_cells(c.table("Summand 1, binär"))
    bit0 = cells[-1]
    action = bit0.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert names == ["Toggle"], names
    assert action.doAction(0)
    wait_until(lambda: text_of(c.field("Summand 1")) == "45", 10, "the first field to read 45")
    # The toggled cell sends its new text and its new check state; the first field its new
    # number. The other fields are written with the number they already hold, which sends
    # nothing, and no other cell changes.
    expected = {("object:text-changed:insert", "Bit 0, Wertigkeit 1"),
                ("object:state-changed:checked", "Bit 0, Wertigkeit 1"),
                ("object:text-changed:insert", "Summand 1")}
    events.wait_for(mark, lambda seen: expected <= {(e.type, e.name) for e in seen},
                    "the toggle's events")
    seen = events.drain(mark, lambda: text_of(first))
    assert c.register_digits("Summand 1, binär") == bits_of(45, 8)
    assert "checked" in state_names(bit0)
    changed = {(e.type, e.name) for e in seen}
    others = {n for t, n in changed} - {"Bit 0, Wertigkeit 1", "Summand 1"}
    assert not others, seen
    print("Toggle on bit 0: the first field reads 45; events from %s" %
          sorted({n for t, n in changed}))


def main():
    session.require_tools()
    session.require_pyatspi()
    with Session(sys.argv[1]) as s:
        s.start_program()
        s.program_window()
        c = Window(s)
        events = Events(c.pyatspi, "object:text-changed", "object:state-changed:checked")
        try:
            check_start_state(c)
            type_300(c, events)
            toggle_by_action(c, events)
        finally:
            events.close()


if __name__ == "__main__":
    main()
