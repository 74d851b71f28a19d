"""A desktop session of its own for one test: an X server, a D-Bus session bus, the
accessibility bus, and Plussieren started in it with accessibility on.

Every test gets its own display (Xvfb picks a free one), its own buses and its own
scratch home, so tests can run side by side and nothing reaches the user's desktop.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Exit code that CTest reads as "skipped" (SKIP_RETURN_CODE in tests/CMakeLists.txt).
SKIP = 77

REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "xdotool": "xdotool",
}


def skip(message):
    print("SKIP: " + message, flush=True)
    sys.exit(SKIP)


def require_tools(extra=None):
    """Skips the test when a tool it needs is not installed; names the package."""
    tools = dict(REQUIRED_TOOLS)
    tools.update(extra or {})
    missing = sorted({pkg for tool, pkg in tools.items() if not shutil.which(tool)})
    if missing:
        skip("not installed: " + ", ".join(missing) + " (bash tools/setup.sh test installs them)")


def wait_until(predicate, timeout, what, interval=0.05):
    """Polls predicate until it returns something true; fails the test on the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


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


class Session:
    """language: "de" or "en" for a desktop in that language and its locale; None for the
    neutral C.UTF-8 locale, where nothing depends on the language."""

    def __init__(self, program, language=None):
        self.program = program
        self.language = language
        self.scratch = tempfile.mkdtemp(prefix="plussieren-a11y-")
        self.env = dict(os.environ)
        self._procs = []
        self.app = None

    # -- processes ------------------------------------------------------------------

    def spawn(self, argv, log_name, env=None, **kw):
        log = open(os.path.join(self.scratch, log_name), "w")
        proc = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, **kw)
        self._procs.append((proc, log))
        return proc

    def log(self, name):
        path = os.path.join(self.scratch, name)
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as f:
            return f.read()

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        if exc[0] is not None:
            self.dump_logs()
        self.close()
        return False

    def _start(self):
        language = self.language
        home = os.path.join(self.scratch, "home")
        runtime = os.path.join(self.scratch, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                    "SESSION_MANAGER", "XAUTHORITY", "QT_QPA_PLATFORM"):
            self.env.pop(key, None)
        self.env.pop("LANGUAGE", None)
        if language:
            self.env["LANGUAGE"] = language
        self.env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": LANGUAGES.get(language, "C.UTF-8"),
            "LC_ALL": LANGUAGES.get(language, "C.UTF-8"),
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
        })

        # Xvfb writes the display number it chose to the pipe once it accepts clients.
        rfd, wfd = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(wfd,))
        os.close(wfd)
        with os.fdopen(rfd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start:\n" + self.log("xvfb.log"))
        self.env["DISPLAY"] = ":" + number

        # The session bus prints its address once it listens.
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               stdin=subprocess.DEVNULL, text=True)
        self._procs.append((bus, None))
        address = bus.stdout.readline().strip()
        if not address:
            raise AssertionError("the D-Bus session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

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
        def find():
            r = self.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid),
                          "--name", "^Plussieren$"])
            ids = r.stdout.split()
            return ids[0] if ids else None
        return wait_until(find, timeout, "the program's window")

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

    def run(self, argv, check=False):
        r = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (argv[0], r.returncode, r.stderr))
        return r

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args], check=True)

    def dump_logs(self):
        for name in sorted(os.listdir(self.scratch)):
            path = os.path.join(self.scratch, name)
            if os.path.isfile(path):
                text = self.log(name)
                if text.strip():
                    print("----- %s (last 60 lines) -----" % name)
                    print("\n".join(text.splitlines()[-60:]))

    def close(self):
        # The processes this session started, newest first; each was started by us.
        for proc, log in reversed(self._procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
            if proc.stdout:
                proc.stdout.close()
            if log:
                log.close()
        self._procs.clear()
        if os.environ.get("PLUSSIEREN_KEEP_SCRATCH"):
            print("scratch kept in " + self.scratch)
        else:
            shutil.rmtree(self.scratch, ignore_errors=True)


class Speech:
    """What Orca has said, read from its debug log.

    Each SPEECH OUTPUT line is one utterance, written when Orca hands it to the speech
    server, a moment after the event that caused it. So a test marks the log before it
    acts, and then waits for what it expects to appear after the mark.
    """

    LINE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(\{.*\})?\s*$")

    def __init__(self, path):
        self.path = path

    def all(self):
        try:
            with open(self.path, errors="replace") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        out = []
        for line in lines:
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

    def settle(self, mark, quiet=0.8, timeout=10):
        """Waits until Orca has said nothing new for `quiet` seconds; returns what it said."""
        deadline = time.monotonic() + timeout
        count, since = len(self.since(mark)), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            n = len(self.since(mark))
            if n != count:
                count, since = n, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        return self.since(mark)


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
