# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader Orca says while a pupil works Plussieren from the keyboard.

Starts the real program and Orca, in German or in English, each in a real locale of that
language, in a session of their own, drives the window with keys, a double click and the
cells' toggle action, as a user and a screen reader's user would, and checks the meaning
of Orca's SPEECH OUTPUT lines after each step, whatever words this Orca uses for a check
box ("Kontrollkästchen", "check box"):

- the window comes up with the first register's first cell, and the register's name;
- Tab through the registers: each register's name and the cell it starts on, with its
  bit, weight and value;
- focusing the first field says its number;
- entering the first register with Tab says its name and the cell arrived at;
- Right over the eight bits of 10, each key once Orca has said the bit before, as a pupil
  presses them: each key is spoken as the bit arrived at with its value, once, in order,
  and never the bit just left;
- a double click on the bit in focus says its new value once, and nothing about the cells
  and the field it rewrote;
- a step (Alt+E) changes registers and a field without the focus and names none of them;
  where Qt makes announcements (6.8 and later) it says what is left, "noch 8 Schritte",
  once;
- the cell's toggle action, through AT-SPI under its standard name, says the new value
  once;
- focusing the first field again says its new number.

Usage: orca_speech.py PATH-TO-PROGRAM LANGUAGE   (LANGUAGE: de or en)
"""

import re
import subprocess
import sys

import session
from session import Session, find, text_of, wait_until

# Orca's words for the state of a check box that is not ticked and one that is, in each
# language. The longer one comes first: it contains the shorter.
STATES = {
    "de": ("nicht ausgewählt", "ausgewählt"),
    "en": ("not checked", "checked"),
}
REGISTERS = ["Summand 1, binär", "Summand 2, binär", "Übertrag, binär", "Summe, binär"]
# Orca may take a while under load; every wait ends as soon as its condition holds.
WAIT = 30

BIT_NAME = re.compile(r"\bBit (\d+), Wertigkeit (\d+)\b")


class Listener:
    """Reads Orca's utterances for their meaning: the bits they name and the values they
    give them, and the check states they say."""

    def __init__(self, language):
        unchecked, checked = STATES[language]
        self.values = {unchecked: 0, checked: 1}
        self.state = re.compile(r"\b(%s|%s)\b" % (re.escape(unchecked), re.escape(checked)))

    def cells(self, said):
        """The cells the utterances present, in order: (bit, weight, value). The value is
        the check state said after the bit's name and before the next name, or None.
        A digit said with it ("1." after "ausgewählt.") must agree, or the value is
        reported as "conflict"."""
        out = []
        for i, utterance in enumerate(said):
            names = list(BIT_NAME.finditer(utterance))
            for j, m in enumerate(names):
                end = names[j + 1].start() if j + 1 < len(names) else len(utterance)
                rest = utterance[m.end():end]
                state = self.state.search(rest)
                value = self.values[state.group(1)] if state else None
                digit = re.search(r"\b([01])\b", rest[state.end():] if state else rest)
                if digit is None and j + 1 == len(names) and i + 1 < len(said):
                    digit = re.fullmatch(r"([01])\.?", said[i + 1].strip())
                if digit is not None:
                    if value is None:
                        value = int(digit.group(1))
                    elif value != int(digit.group(1)):
                        value = "conflict"
                out.append((int(m.group(1)), int(m.group(2)), value))
        return out

    def states(self, said):
        """Every check state said, as 0 or 1, in order."""
        return [self.values[m.group(1)] for u in said for m in self.state.finditer(u)]


def bit_weight(k):
    return 1 << k


def check_cells(heard, expected, what):
    """heard (from Listener.cells) must be exactly the cells expected, [(bit, value)], in
    order, each named with its true weight."""
    wrong_weight = [(k, w) for k, w, v in heard if w != bit_weight(k)]
    assert not wrong_weight, "%s: bits named with a wrong weight: %r" % (what, wrong_weight)
    got = [(k, v) for k, w, v in heard]
    assert got == expected, "%s: Orca presented %r, expected %r" % (what, got, expected)


class Driver:
    def __init__(self, s, speech, app, transcript):
        self.s, self.speech, self.transcript = s, speech, transcript
        self.marker = session.Marker(app)

    def step(self, label, action, expect, what, timeout=WAIT):
        """Does action, waits until Orca's new speech satisfies expect, and until Orca has
        handled all the program sent about it; returns all Orca said."""
        mark = self.speech.mark()
        action()
        self.speech.wait_for(mark, expect, what, timeout)
        said = self.speech.finish(mark, self.marker, timeout)
        self.transcript.append((label, said))
        return said

    def key(self, *keys, delay=40):
        return lambda: self.s.xdotool("key", "--delay", str(delay), *keys)


def orca_version():
    """What Orca says of its version: "43.1", or "Orca version 48.1, AT-SPI2 version: ..."."""
    r = subprocess.run(["/usr/bin/orca", "--version"], capture_output=True, text=True)
    version = (r.stdout or r.stderr).strip()
    return version if version.startswith("Orca") else "Orca " + version


def main():
    program, language = sys.argv[1], sys.argv[2]
    session.require_tools({"/usr/bin/orca": "orca"})
    session.require_locale(language)
    session.require_pyatspi()

    hear = Listener(language)
    unchecked, checked = STATES[language]
    transcript = []
    header = "%s; %s (%s)" % (orca_version(), language, session.LANGUAGES[language])
    try:
        with Session(program, language) as s:
            s.start_program()
            window = s.program_window()
            speech = s.start_orca()
            app = s.application()
            d = Driver(s, speech, app, transcript)
            qt = app.get_toolkit_version()
            header += "; the program on Qt %s" % qt
            announces = tuple(int(x) for x in qt.split(".")[:2]) >= (6, 8)

            def register_entered(said, name, k, bit):
                return any(name in u for u in said) and (k, bit_weight(k), bit) in hear.cells(said)

            # The window comes up with the first register in focus: its name and the cell
            # it starts on, bit 7, which is 0.
            said = d.step("window", lambda: s.xdotool("windowfocus", "--sync", window),
                          lambda said: register_entered(said, REGISTERS[0], 7, 0),
                          "the first register's name and its bit 7")
            check_cells(hear.cells(said), [(7, 0)], "the window")

            # Tab through the other three registers: each one's name and its first cell.
            for name, top in zip(REGISTERS[1:], [7, 8, 8]):
                said = d.step("Tab", d.key("Tab"),
                              lambda said, n=name, k=top: register_entered(said, n, k, 0),
                              "%s and its bit %d" % (name, top))
                check_cells(hear.cells(said), [(top, 0)], "Tab to " + name)

            # The first field: its number.
            d.step("Tab to the first field", d.key("Tab"),
                   lambda said: any(u.startswith("Summand 1") for u in said) and
                   any(re.search(r"\b0\b", u) for u in said), "the first field with its number 0")

            # 10 into the first field: the register holds 00001010, which only Orca's
            # speech tells from here on.
            field = find(app, "ROLE_TEXT", "Summand 1")
            d.step("type 10", lambda: s.xdotool("type", "--delay", "80", "10"),
                   lambda said: text_of(field) == "10" and said, "the echo of the typed digits")
            first = find(app, "ROLE_TABLE", REGISTERS[0])
            table = first.queryTable()
            cells = [table.getAccessibleAt(0, c) for c in range(table.nColumns)]

            # On through the other fields and the buttons; the next Tab wraps round into
            # the first register: its name, then the cell it is on, bit 7.
            for name in ["Summand 2", "Summe", "Einzelschritt", "Plussieren", "Beenden"]:
                d.step("Tab", d.key("Tab"), lambda said, n=name: any(n in u for u in said),
                       "Orca to name %s" % name)
            said = d.step("Tab into the first register", d.key("Tab"),
                          lambda said: register_entered(said, REGISTERS[0], 7, 0),
                          "the first register and its bit 7")
            check_cells(hear.cells(said), [(7, 0)], "Tab into the first register")

            # Right over bits 6 to 0 of 00001010, as a pupil goes: each key once Orca has
            # said the bit before. Each says the bit arrived at, with its value, once and
            # in order; never the bit just left. (Keys sent at a fixed pace arrive together
            # at a busy program, and Orca 48 drops the second of two events of a type that
            # come within a tenth of a second: the next key waits for that, too.)
            expected = [(k, (10 >> k) & 1) for k in range(6, -1, -1)]
            said = []
            for k, _ in expected:
                speech.past_flood_guard()
                said += d.step("Right to bit %d" % k, d.key("Right"),
                               lambda said, k=k: k in [b for b, w, v in hear.cells(said)],
                               "Orca to reach bit %d; expected (bit, value) %r" % (k, expected))
            check_cells(hear.cells(said), expected, "Right over the bits of 10")

            # A double click on bit 0, the bit in focus: 0 becomes 1. Orca says the new
            # value once and nothing about the field, the other registers or other bits,
            # all of which the change rewrote.
            x, y = session.centre(cells[-1])
            s.xdotool("mousemove", "--sync", x, y)
            said = d.step("double click on bit 0",
                          lambda: s.xdotool("click", "--repeat", "2", "--delay", "80", "1"),
                          lambda said: hear.states(said) == [1], "the new value of bit 0")
            assert hear.states(said) == [1], "the toggle to 1 said %r" % said
            assert not hear.cells(said), "the toggle named bits: %r" % said
            assert not [u for u in said if re.search(r"\b11\b", u) or "Summ" in u], said
            wait_until(lambda: text_of(field) == "11", 10, "the first field to read 11")

            # Alt+E: one step of 11 + 0 writes sum and carry and edSum, none in focus.
            if announces:
                said = d.step("Alt+E", d.key("alt+e"),
                              lambda said: "noch 8 Schritte" in [u.strip(".") for u in said],
                              "Orca to announce the steps left")
                heard = [u for u in said if "Schritt" in u]
                assert heard == ["noch 8 Schritte"], "the step announced %r" % heard
            else:
                said = d.step("Alt+E", d.key("alt+e"),
                              lambda said: any("Prozent" in u or "percent" in u for u in said),
                              "Orca to report the progress bar")
            assert not hear.cells(said) and not hear.states(said), "the step named bits: %r" % said
            assert not [u for u in said if "Summe" in u or "Übertrag" in u], said
            wait_until(lambda: text_of(find(app, "ROLE_TEXT", "Summe")) == "1", 10,
                       "the sum field to read 1")

            # Bit 0's one action through AT-SPI, under its standard name, as a screen
            # reader's command would call it: 1 becomes 0, said once. The addend changed,
            # so the addition starts again, which Qt 6.8 announces.
            action = cells[-1].queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            toggle = [i for i, n in enumerate(names) if n.lower() == "toggle"]
            assert toggle == [0] and len(names) == 1, \
                "bit 0 offers not just one toggle action: %r" % names
            said = d.step("the toggle action of bit 0", lambda: action.doAction(toggle[0]),
                          lambda said: hear.states(said) == [0], "the new value of bit 0")
            assert hear.states(said) == [0], "the toggle to 0 said %r" % said
            assert not hear.cells(said), "the toggle named bits: %r" % said
            wait_until(lambda: text_of(field) == "10", 10, "the first field to read 10")

            # Tab on to the first field: its new number.
            for name, top in zip(REGISTERS[1:], [7, 8, 8]):
                d.step("Tab", d.key("Tab"),
                       lambda said, n=name, k=top: register_entered(said, n, k, 0),
                       "%s and its bit %d" % (name, top))
            d.step("Tab to the first field", d.key("Tab"),
                   lambda said: any(u.startswith("Summand 1") for u in said) and
                   any(re.search(r"\b10\b", u) for u in said), "the first field with its number 10")
    finally:
        print(header)
        for label, said in transcript:
            print("%s:" % label)
            for u in said:
                print("    SPEECH OUTPUT: %r" % u)
    sys.stdout.flush()


if __name__ == "__main__":
    main()
