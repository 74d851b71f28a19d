"""What the screen reader Orca says while a pupil works Plussieren from the keyboard.

Starts the real program and Orca (in German, as the pupils hear it) in a session of
their own, drives the window with keys and one double click, as a user would, and checks
Orca's SPEECH OUTPUT lines after each step:

- focusing the first field says its number;
- entering the first register with Tab says its name and the cell arrived at, with its
  bit and value;
- each arrow key over the eight bits of 10 says the cell arrived at, never the one left;
- a double click on the bit in focus says its new state once, and nothing else;
- a step (Alt+E) changes registers and fields that are not in focus and names none of
  them;
- focusing the first field again says its new number.

Usage: orca_speech.py PATH-TO-PROGRAM
"""

import os
import re
import sys

import session
from session import Session, find, value_cells, wait_until

# Orca's words for a check box cell that is ticked and one that is not (Orca 43, German).
CHECKED, UNCHECKED = "ausgewählt", "nicht ausgewählt"


def bit_name(k):
    return "Bit %d, Wertigkeit %d" % (k, 1 << k)


def mentions_bit(utterance, k):
    # "Bit 1, " must not match "Bit 10, ": the name is followed by its weight.
    return re.search(r"\bBit %d, Wertigkeit %d\b" % (k, 1 << k), utterance) is not None


def says_cell(said, k, bit):
    """Orca presented bit k as a check box in the right state, followed by its digit."""
    joined = " ".join(said)
    state = CHECKED if bit else UNCHECKED
    # "Bit 3, Wertigkeit 8 Kontrollkästchen ausgewählt." and then "1."
    pattern = r"\b%s \S+ %s\.\s+%d\." % (re.escape(bit_name(k)), re.escape(state), bit)
    return re.search(pattern, joined) is not None


class Driver:
    def __init__(self, s, speech, transcript):
        self.s, self.speech, self.transcript = s, speech, transcript

    def step(self, label, action, expect, what, timeout=10):
        """Does action, waits until Orca's new speech satisfies expect, and until it has
        said everything it will say about it; returns all of that."""
        mark = self.speech.mark()
        action()
        self.speech.wait_for(mark, expect, what, timeout)
        said = self.speech.settle(mark)
        self.transcript.append((label, said))
        return said

    def tab(self, names):
        """Tabs on once for each name, each time until Orca has named that control."""
        for name in names:
            self.step("Tab", self.key("Tab"), lambda said, n=name: any(n in u for u in said),
                      "Orca to name %s" % name)

    def key(self, *keys):
        return lambda: self.s.xdotool("key", "--delay", "40", *keys)


def main():
    session.require_tools({"/usr/bin/orca": "orca"})
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        session.skip("python3-pyatspi is not installed (bash tools/setup.sh test installs it)")

    transcript = []
    try:
        with Session(sys.argv[1]) as s:
            s.start_program()
            window = s.program_window()
            speech = s.start_orca("de")
            d = Driver(s, speech, transcript)

            # The window comes up with the first register in focus; Orca then speaks
            # the window and the cell the register starts on.
            d.step("window", lambda: s.xdotool("windowfocus", "--sync", window),
                   lambda said: says_cell(said, 7, 0), "the window's first cell")

            # Tab through the other three registers to the first field: its number.
            d.tab(["Summand 2, binär", "Übertrag, binär", "Summe, binär"])
            d.step("Tab to the first field", d.key("Tab"),
                   lambda said: "Summand 1 Text." in said and "0" in said,
                   "the first field with its number 0")

            # 10 into the first field: the register shows 00001010.
            d.step("type 10", lambda: s.xdotool("type", "--delay", "80", "10"),
                   lambda said: "0" in said, "the echo of the typed digits")
            app = s.application()
            first = find(app, "ROLE_TABLE", "Summand 1, binär")
            wait_until(lambda: [session.text_of(c) for c in value_cells(first)] ==
                       list("00001010"), 10, "the first register to hold 10")

            # On through the other fields and the buttons; the next Tab wraps round into
            # the first register: its name, then the cell it is on, bit 7.
            d.tab(["Summand 2", "Summe", "Einzelschritt", "Plussieren", "Beenden"])
            d.step("Tab into the first register", d.key("Tab"),
                   lambda said: any("Summand 1, binär" in u for u in said)
                   and says_cell(said, 7, 0), "the first register and its bit 7")

            # Right over bits 6 to 0 of 00001010: each key says the bit arrived at, with
            # its value, and never the bit just left.
            for k in range(6, -1, -1):
                bit = (10 >> k) & 1
                said = d.step("Right to bit %d" % k, d.key("Right"),
                              lambda said, k=k, bit=bit: says_cell(said, k, bit),
                              "bit %d = %d" % (k, bit))
                left = [u for u in said if mentions_bit(u, k + 1)]
                assert not left, "Right to bit %d spoke the bit left: %r" % (k, said)
                others = [u for u in said if "Bit " in u and not mentions_bit(u, k)]
                assert not others, "Right to bit %d spoke other bits: %r" % (k, said)

            # A double click on bit 0, the bit in focus: 0 becomes 1. Orca says the new
            # state once and nothing about the field, the other registers or other bits,
            # all of which the change rewrote.
            x, y = session.centre(value_cells(first)[-1])
            s.xdotool("mousemove", "--sync", x, y)
            said = d.step("double click on bit 0",
                          lambda: s.xdotool("click", "--repeat", "2", "--delay", "80", "1"),
                          lambda said: CHECKED + "." in said, "the new state of bit 0")
            assert said.count(CHECKED + ".") == 1, said
            assert not [u for u in said if "Bit " in u or u.strip(".") == "11"], said
            wait_until(lambda: session.text_of(find(app, "ROLE_TEXT", "Summand 1")) == "11",
                       10, "the first field to read 11")

            # Alt+E: one step of 11 + 0 writes sum and carry and edSum, none in focus.
            said = d.step("Alt+E", d.key("alt+e"),
                          lambda said: any("Prozent" in u for u in said),
                          "Orca to report the progress bar")
            assert not [u for u in said if "Bit " in u or "Summe" in u], said
            wait_until(lambda: session.text_of(find(app, "ROLE_TEXT", "Summe")) == "1", 10,
                       "the sum field to read 1")

            # Tab on to the first field: its new number.
            d.tab(["Summand 2, binär", "Übertrag, binär", "Summe, binär"])
            d.step("Tab to the first field", d.key("Tab"),
                   lambda said: "Summand 1 Text." in said and "11" in said,
                   "the first field with its number 11")
    finally:
        for label, said in transcript:
            print("%s:" % label)
            for u in said:
                print("    SPEECH OUTPUT: %r" % u)
    sys.stdout.flush()


if __name__ == "__main__":
    main()
