# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop session of its own for one test: an X server, a D-Bus session bus, the
accessibility bus, and Plussieren started in it with accessibility on.

Every test gets its own display (one no other X server holds), its own buses and its own
scratch home, so tests can run side by side and nothing reaches the user's desktop.
"""

import collections
import datetime
import os
import re
import subprocess
import sys
import time

# What every test through a real display shares (tests/support/harness.py); the clients
# take skip and wait_until from here.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import skip, wait_until  # noqa: E402,F401

REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "xdotool": "xdotool",
}


def require_tools(extra=None):
    """Skips the test when a tool it needs is not installed; names the package."""
    harness.require_tools({**REQUIRED_TOOLS, **(extra or {})})


def require_pyatspi():
    """Skips the test when Python's AT-SPI client library, pyatspi, is not installed."""
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("python3-pyatspi is not installed (bash tools/setup.sh test installs it)")


# The desktops the tests stand for: a language for Orca's own words (LANGUAGE) and the
# locale that a desktop in that language has, which decides Orca's role and state words.
LANGUAGES = {"de": "de_DE.UTF-8", "en": "en_US.UTF-8"}


def installed_locales():
    r = subprocess.run(["locale", "-a"], capture_output=True, text=True)
    return {name.lower().replace("utf-8", "utf8") for name in r.stdout.split()}


def require_locale(language):
    """Skips the test when the locale of that language has not been generated."""
    wanted = LANGUAGES[language]
    if wanted.lower().replace("utf-8", "utf8") not in installed_locales():
        skip("the locale %s is not generated (bash tools/setup.sh test generates it)" % wanted)


class Session(harness.Scratch):
    """language: "de" or "en" for a desktop in that language and its locale; None for the
    neutral C.UTF-8 locale, where nothing depends on the language."""

    def __init__(self, program, language=None):
        super().__init__(prefix="plussieren-a11y-")
        self.program = program
        self.language = language
        self.app = None

    def _start(self):
        language = self.language
        self.own_session()
        self.env.pop("LANGUAGE", None)
        if language:
            self.env["LANGUAGE"] = language
        self.env.update({
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "LANG": LANGUAGES.get(language, "C.UTF-8"),
            "LC_ALL": LANGUAGES.get(language, "C.UTF-8"),
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
        })

        self.env["DISPLAY"] = self.start_xvfb()

        # The session bus, for the accessibility bus below.
        self.start_session_bus()

        # The accessibility bus; it owns org.a11y.Bus on the session bus once it is up.
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "atspi.log")
        wait_until(self._a11y_bus_address, 20, "the accessibility bus")

    def _a11y_bus_address(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                            "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=self.env, capture_output=True, text=True)
        return r.stdout.strip() if r.returncode == 0 and r.stdout.strip() else None

    def start_program(self, extra_env=None):
        env = dict(self.env)
        env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb",
                    "QT_ACCESSIBILITY": "1"})
        env.update(extra_env or {})
        self.app = self.spawn([self.program], "program.log", env=env)
        return self.app

    def program_window(self, timeout=20):
        """The X window id of the program's main window, once it is mapped."""
        return super().program_window(self.app, timeout)

    # -- AT-SPI, as a screen reader sees the program ------------------------------------

    def atspi(self):
        """pyatspi, talking to this session's accessibility bus."""
        # libatspi finds the bus through the display and the session bus of the process,
        # read when it first connects.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        return pyatspi

    def application(self, timeout=20):
        """The program's application object on the accessibility bus."""
        pyatspi = self.atspi()

        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.app.pid:
                        return app
                except Exception:
                    continue
            return None
        return wait_until(find, timeout, "the program on the accessibility bus")

    # -- Orca ---------------------------------------------------------------------------

    def start_orca(self, timeout=60):
        """Starts the screen reader Orca in this session and waits until it listens.

        Orca speaks the session's language. Its speech server is kept from starting
        (SPEECHD_CMD): nothing is played aloud, and every utterance is still written to
        the debug log as a SPEECH OUTPUT line, before it would go to the speech server.
        """
        env = dict(self.env)
        env.update({"SPEECHD_CMD": "/bin/false"})
        self.orca_log = os.path.join(self.scratch, "orca-debug.log")
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_orca.py")
        self.orca = self.spawn([sys.executable, launcher, "--debug-file", self.orca_log],
                               "orca.out", env=env)

        def started():
            if self.orca.poll() is not None:
                raise AssertionError("Orca ended at start:\n" + self.log("orca.out"))
            # Each version of Orca logs one of these once it listens (HACKING.md,
            # "Version facts").
            log = self.log("orca-debug.log")
            return ("ORCA: Startup complete" in log
                    or "ORCA: Starting Atspi main event loop" in log)
        wait_until(started, timeout, "Orca to start")
        return Speech(self.orca_log)

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args], check=True)


class Speech:
    """What Orca has said, read from its debug log.

    Each SPEECH OUTPUT line is one utterance, written when Orca hands it to the speech
    server, a moment after the event that caused it. So a test marks the log before it
    acts, and then waits for what it expects to appear after the mark, and for Orca to
    have handled everything the program sent until then (finish).
    """

    LINE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(\{.*\})?\s*$")

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def all(self):
        out = []
        for line in self.lines():
            m = self.LINE.search(line)
            if m:
                out.append(m.group(1).strip())
        return out

    def mark(self):
        return len(self.all())

    def since(self, mark):
        return self.all()[mark:]

    def wait_for(self, mark, predicate, what, timeout=10):
        """Waits until the utterances since mark satisfy predicate; returns them."""
        def check():
            said = self.since(mark)
            return said if predicate(said) else None
        try:
            return wait_until(check, timeout, what)
        except AssertionError as e:
            raise AssertionError("%s; Orca said: %r" % (e, self.since(mark))) from None

    def finish(self, mark, marker, timeout=30):
        """Waits until Orca has handled every event the program sent before this call, and
        returns what it said since mark: all it says about what happened before, nothing
        it says about what comes after.

        No stretch of silence can prove that Orca has nothing more to say, so the program
        is made to send one more event, the marker (see Marker), and this waits for Orca's
        log to say it has finished handling it. The program sends its events in order, on
        one connection, and Orca queues what it receives in order and handles it in turn
        (Orca 48 takes focus events first, and events about the set of children last,
        which the program does not send here), so when the marker is done, so is all
        that came before it.
        """
        deadline = time.monotonic() + timeout
        while True:
            if time.monotonic() > deadline:
                raise AssertionError("Orca dropped every marker for %.0f s" % timeout)
            self.past_flood_guard(self.CARET_ARRIVED)
            start = len(self.lines())
            name, home, restore = marker.send()
            outcome = wait_until(lambda: self._marker_outcome(start, name),
                                 max(deadline - time.monotonic(), 0),
                                 "Orca to receive the marker (a caret move in %s)" % name)
            if outcome == "received":
                wait_until(lambda: self._marker_outcome(start, name) == "handled",
                           max(deadline - time.monotonic(), 0),
                           "Orca to handle the marker (a caret move in %s)" % name)
            # The caret goes back, and Orca logs its arrival (whether it drops it or not),
            # so that the next marker's wait for the flood guard counts from it.
            start = len(self.lines())
            restore()
            wait_until(lambda: self._caret_arrived(start, name, home),
                       max(deadline - time.monotonic(), 0),
                       "Orca to receive the caret's move back in %s" % name)
            if outcome != "dropped":
                return self.since(mark)

    # Orca 48 drops an event that arrives within a tenth of a second of one of the same type
    # from the same program (its flood guard), even one it then does nothing with.
    FLOOD_GUARD = 0.1
    EVENT_ARRIVED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - EVENT MANAGER: object:\S+ for ")
    CARET_ARRIVED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - EVENT MANAGER: "
                               r"object:text-caret-moved for ")

    def past_flood_guard(self, arrived=EVENT_ARRIVED):
        """Waits until a tenth of a second has passed since the last event Orca logged as
        arriving (of any type, or those `arrived` matches), by the clock Orca writes in its
        log, so that what the program sends next arrives past Orca's flood guard. Orca 43
        has none, and there this costs no more than the same short wait."""
        for line in reversed(self.lines()):
            m = arrived.search(line)
            if m:
                h, mi, sec = int(m.group(1)), int(m.group(2)), float(m.group(3))
                now = datetime.datetime.now()
                since = (now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6
                         - (h * 3600 + mi * 60 + sec)) % 86400
                if since < self.FLOOD_GUARD:
                    time.sleep(self.FLOOD_GUARD - since + 0.01)
                return

    def _caret_arrived(self, start, name, offset):
        """Whether Orca has logged, after line start, a caret move to offset in the field."""
        moved = re.compile(r"EVENT MANAGER: object:text-caret-moved (?:for )?"
                           r"\[text(?: \| |: ')%s'?\].*\(%d, ?0, ?0\)" % (re.escape(name), offset))
        return any(moved.search(line) for line in self.lines()[start:])

    # What Orca 43 and Orca 48 write when the marker, a caret move to offset 0 in a field
    # (detail1 0), arrives, is queued or dropped, and is taken from the queue; the field's
    # name stands in brackets as "[text | Summe]" or "[text: 'Summe']".
    def _marker_outcome(self, start, name):
        """None (not arrived yet), "dropped", "received" (queued) or "handled"."""
        field = r"\[text(?: \| |: ')%s'?\]" % re.escape(name)
        moved = r"object:text-caret-moved (?:for )?%s.*\(0, ?0, ?0\)" % field
        arrived = re.compile(r"EVENT MANAGER: " + moved)
        taken = re.compile(r"EVENT MANAGER: Dequeued " + moved)
        lines = self.lines()[start:]
        for i, line in enumerate(lines):
            if not arrived.search(line):
                continue
            # The next decision Orca logs is the marker's, taken as it arrives: queued, or
            # dropped for whatever reason (its flood guard, or not listening at all).
            for later in lines[i + 1:]:
                if re.search(r"EVENT[ _]MANAGER: Ignoring", later):
                    return "dropped"
                if re.search(r"EVENT MANAGER: Queueing object:text-caret-moved", later):
                    break
            else:
                return None
            for j, later in enumerate(lines[i + 1:]):
                if taken.search(later):
                    # Orca handles one event at a time: the next end of an event's handling
                    # is the marker's.
                    for end in lines[i + 2 + j:]:
                        if end.startswith("^^^^^") and "TEXT-CARET-MOVED" in end.upper():
                            return "handled"
                    break
            return "received"
        return None


class Marker:
    """An event the program sends because the test asks for it, and that Orca handles
    without a word: the caret of a number field that does not have the focus moves to the
    start of its text. The program places the caret at the end of a field's text whenever
    it writes the field, so a move to the start of a field without the focus comes from
    here alone. Once Orca has handled it, the caret goes back where it was, and the field
    is as before.
    """

    FIELDS = ("Summand 1", "Summand 2", "Summe")

    def __init__(self, app):
        self.app = app

    def send(self):
        """Moves the caret of a field without the focus to the start of its text; returns
        the field's name, where its caret was, and a function that puts it back there."""
        pyatspi = sys.modules["pyatspi"]
        for name in self.FIELDS:
            field = find(self.app, "ROLE_TEXT", name)
            # Its states as the program holds them now, not as this client last read them.
            field.clear_cache()
            if field.getState().contains(pyatspi.STATE_FOCUSED):
                continue
            text = field.queryText()
            home = text.caretOffset
            if home == 0:
                continue
            assert text.setCaretOffset(0), "the caret of %s did not move" % name
            return name, home, lambda: text.setCaretOffset(home)
        raise AssertionError("no field without the focus has its caret past its start")


def descendants(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    pyatspi = sys.modules["pyatspi"]
    for obj in descendants(root):
        if obj.getRole() == getattr(pyatspi, role) and obj.name == name:
            return obj
    raise AssertionError("no %s named %r" % (role, name))


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def state_names(obj):
    pyatspi = sys.modules["pyatspi"]
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def value_cells(table):
    """The value cells of a register's table, most significant bit first: check boxes."""
    pyatspi = sys.modules["pyatspi"]
    t = table.queryTable()
    cells = [t.getAccessibleAt(0, c) for c in range(t.nColumns)]
    for cell in cells:
        assert cell.getRole() == pyatspi.ROLE_CHECK_BOX, cell.getRoleName()
    return cells


def centre(obj):
    pyatspi = sys.modules["pyatspi"]
    e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def bits_of(value, width):
    """The digits a register of that width shows for value, most significant first."""
    return [str((value >> k) & 1) for k in reversed(range(width))]


class Window:
    """The program's window as an AT-SPI client reads it: its registers and fields."""

    def __init__(self, s):
        self.s = s
        self.pyatspi = s.atspi()
        self.app = s.application()
        self.frame = wait_until(lambda: self.app.childCount and self.app.getChildAtIndex(0), 10,
                                "the program's window")

    def table(self, name):
        return find(self.frame, "ROLE_TABLE", name)

    def field(self, name):
        return find(self.frame, "ROLE_TEXT", name)

    def register_digits(self, name):
        return [text_of(cell) for cell in value_cells(self.table(name))]


# One AT-SPI event as Events keeps it: the object it came from, read when it arrived.
Event = collections.namedtuple("Event", "type role name detail source")


class Events:
    """Collects the AT-SPI events of some types while the GLib main loop is pumped."""

    def __init__(self, pyatspi, *types):
        from gi.repository import GLib
        self.pyatspi, self.types, self.context = pyatspi, types, GLib.MainContext.default()
        self.seen = []
        pyatspi.Registry.registerEventListener(self.callback, *types)

    def callback(self, e):
        try:
            self.seen.append(Event(e.type, e.source.getRoleName(), e.source.name, e.detail1,
                                   e.source))
        except Exception:
            pass  # an object gone before it could be read

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def since(self, mark):
        return self.seen[mark:]

    def wait(self, predicate, what, timeout=10):
        """Pumps until predicate() holds and returns its value; fails on the deadline."""
        def check():
            self.pump()
            return predicate()
        try:
            return wait_until(check, timeout, what, interval=0.01)
        except AssertionError as e:
            raise AssertionError("%s; last events: %r" % (
                e, [ev[:4] for ev in self.seen[-20:]])) from None

    def wait_for(self, mark, predicate, what, timeout=10):
        """Pumps until the events since mark satisfy predicate; fails on the deadline."""
        return self.wait(lambda: predicate(self.since(mark)), what, timeout)

    def drain(self, mark, ask):
        """Takes in every event the program sent before it answered `ask`, a call to it,
        and returns the events since mark. The program answers a call only after the work
        it had queued before the call came, and the bus delivers one sender's messages in
        the order they were sent: the events sent before the answer have arrived when the
        answer has, and one pump hands them to the listener."""
        ask()
        self.pump()
        return self.since(mark)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self.callback, *self.types)
