# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests through a real display, compositor or screen reader share: a skip that
CTest understands, a check for the tools a test needs, a wait for a condition, the
environment of a session of the test's own, and the processes a test starts, each logging
into a scratch folder of the test's own: among them an X server, a session bus, a window
manager, and the program with its window.

The scripts in tests/a11y, tests/wayland and tests/display import it through their own
session helpers, which put this folder on the module path:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    from harness import Scratch, skip, require_tools, wait_until
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# Exit code that CTest reads as "skipped" (SKIP_RETURN_CODE in tests/CMakeLists.txt).
SKIP = 77


def skip(message):
    print("SKIP: " + message, flush=True)
    sys.exit(SKIP)


def require_tools(tools):
    """Skips the test when a tool it needs is not installed; names the packages. tools
    maps each program (a name on the path, or an absolute path) to its Debian package."""
    missing = sorted({pkg for tool, pkg in tools.items() if not shutil.which(tool)})
    if missing:
        skip("not installed: " + ", ".join(missing) + " (bash tools/setup.sh test installs them)")


def wait_until(predicate, timeout, what, interval=0.05):
    """Polls predicate until it returns something true, and returns that; fails the test
    on the deadline, naming what it waited for."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# What a test's own session takes nothing of from the caller's desktop: its displays, its
# session's buses and manager, and the toolkit's settings that choose the platform and the
# scale. Each test sets what it needs of these itself.
CALLERS_DESKTOP = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "SWAYSOCK", "I3SOCK",
    "XDG_CURRENT_DESKTOP", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
    "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_FONT_DPI")


def own_environment():
    """The caller's environment without anything of its desktop (CALLERS_DESKTOP)."""
    return {k: v for k, v in os.environ.items() if k not in CALLERS_DESKTOP}


def x_server_answers(number):
    """Whether an X server listens on the display's abstract socket."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        try:
            sock.connect("\0/tmp/.X11-unix/X%d" % number)
            return True
        except OSError:
            return False


class Scratch:
    """A scratch folder for one test and the processes the test starts, each writing its
    output into a log of its own there. close() stops them, newest first, and removes the
    folder (kept when PLUSSIEREN_KEEP_SCRATCH is set, to read the logs afterwards)."""

    def __init__(self, prefix, stop_timeout=5):
        self.scratch = tempfile.mkdtemp(prefix=prefix)
        self.env = None
        self.home = self.runtime = None
        self._procs = []
        self._stop_timeout = stop_timeout

    def own_session(self):
        """Makes self.env a session of the test's own, in the scratch folder: nothing of the
        caller's desktop (own_environment), a new home (self.home), a runtime folder of its
        own (self.runtime) and the neutral locale."""
        self.home = os.path.join(self.scratch, "home")
        self.runtime = os.path.join(self.scratch, "run")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        self.env = own_environment()
        self.env.update({"HOME": self.home, "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                         "XDG_RUNTIME_DIR": self.runtime, "LC_ALL": "C.UTF-8"})
        return self.env

    def run(self, argv, check=False, timeout=None):
        """Runs a tool of the session to its end; its output as text."""
        r = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        if check and r.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (" ".join(argv), r.returncode, r.stderr))
        return r

    def spawn(self, argv, log_name, env=None, **kw):
        log = open(os.path.join(self.scratch, log_name), "w")
        proc = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, **kw)
        self._procs.append((proc, log))
        return proc

    def adopt(self, proc):
        """A process the test started itself (one whose output it reads), to be stopped
        with the others."""
        self._procs.append((proc, None))
        return proc

    def forget_last(self):
        """Stops the process started last at once and forgets it (a start that failed)."""
        proc, log = self._procs.pop()
        proc.kill()
        proc.wait()
        if log:
            log.close()

    def start_xvfb(self, width=1024, height=768, log_name="xvfb.log", extra=()):
        """Starts Xvfb with one screen of that size on a display number no other X server
        answers on, and returns the display's name (":42").

        A display number is free for Xvfb where its lock file is; but an X server in
        another root file system on this machine (with a /tmp of its own) may hold the
        same number's abstract socket, which clients try first, so that the program would
        show its window there. Such numbers are passed over, and a server that still
        finds its socket taken is stopped and another number tried. Xvfb writes the
        number to the pipe once it accepts clients.
        """
        for number in range(40, 400):
            if os.path.exists("/tmp/.X%d-lock" % number) or x_server_answers(number):
                continue
            rfd, wfd = os.pipe()
            self.spawn(["Xvfb", ":%d" % number, "-displayfd", str(wfd), "-screen", "0",
                        "%dx%dx24" % (width, height), "-nolisten", "tcp", "-noreset"] + list(extra),
                       log_name, pass_fds=(wfd,))
            os.close(wfd)
            with os.fdopen(rfd) as pipe:
                ready = pipe.readline().strip()
            if ready and "server already running" not in self.log(log_name):
                return ":%d" % number
            self.forget_last()
        raise AssertionError("no free X display:\n" + self.log(log_name))

    def start_session_bus(self):
        """A D-Bus session bus for the test's processes, as a desktop session has one;
        sets DBUS_SESSION_BUS_ADDRESS in self.env. The bus prints its address once it
        listens."""
        bus = self.adopt(subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
            text=True))
        address = bus.stdout.readline().strip()
        if not address:
            raise AssertionError("the D-Bus session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_x11_desktop(self, screen=(1024, 768), window_manager=None, resources=None,
                          bus_services_need_display=False, xvfb_extra=()):
        """The session's X server of that size and its session bus, as a desktop session
        has one; then the window manager (its command; none, as in a kiosk session) until it
        manages the screen (names itself in _NET_SUPPORTING_WM_CHECK), and the desktop's
        X resources for programs (such as "Xft.dpi:\t144\n"). bus_services_need_display:
        the services the bus starts for the window manager are told the display first."""
        self.env["DISPLAY"] = self.start_xvfb(*screen, extra=xvfb_extra)
        self.start_session_bus()
        if bus_services_need_display:
            self.run(["dbus-update-activation-environment", "DISPLAY"], check=True)
        if window_manager:
            self.spawn(window_manager, "wm.log")
            wait_until(lambda: "window id" in self.run(["xprop", "-root",
                                                        "_NET_SUPPORTING_WM_CHECK"]).stdout,
                       60, window_manager[0] + " to manage the screen")
        if resources:
            self.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                      "RESOURCE_MANAGER", resources], check=True)
            wait_until(lambda: "Xft" in self.run(["xprop", "-root", "RESOURCE_MANAGER"]).stdout,
                       10, "the X resources")

    def start_x11_program(self, program, env=None):
        """The program as an X11 client of the session, saying in its log how it fits and
        places its window; env adds to the session's environment."""
        run_env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LOGGING_RULES="plussieren.debug=true")
        run_env.update(env or {})
        return self.spawn([program], "program.log", env=run_env)

    def program_window(self, app, timeout=60, framed=False):
        """The X window of the process app named "Plussieren", once it is mapped; fails at
        once if the process ends. framed: the one the window manager states a frame of
        (mutter 48 draws the title bar in a window of its own helper, named like the
        program's)."""
        def window():
            if app.poll() is not None:
                raise AssertionError("the program ended with %d" % app.returncode)
            ids = self.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid),
                            "--name", "^Plussieren$"]).stdout.split()
            if framed:
                ids = [i for i in ids
                       if "=" in self.run(["xprop", "-id", i, "_NET_FRAME_EXTENTS"]).stdout]
            return ids[0] if ids else None
        return wait_until(window, timeout, "the program's window")

    def window_geometry(self, window, framed=True):
        """The window's client area and its frame, in device pixels, as the X server has them:
        None until the window manager has put its frame around the window (states its
        _NET_FRAME_EXTENTS). framed=False: no window manager runs, and the window is its
        frame."""
        info = self.run(["xwininfo", "-id", str(window)]).stdout
        values = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            m = re.search(r"^\s*%s:\s+(-?\d+)" % re.escape(key), info, re.M)
            if not m:
                return None
            values[key] = int(m.group(1))
        if framed:
            extents = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
            m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
            if not m:
                return None
            left, right, top, bottom = (int(g) for g in m.groups())
        else:
            left = right = top = bottom = 0
        x, y = values["Absolute upper-left X"], values["Absolute upper-left Y"]
        w, h = values["Width"], values["Height"]
        return {"client": (x, y, w, h),
                "frame": (x - left, y - top, w + left + right, h + top + bottom)}

    def log(self, name):
        path = os.path.join(self.scratch, name)
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as f:
            return f.read()

    def dump_logs(self, lines=60):
        for name in sorted(os.listdir(self.scratch)):
            if os.path.isfile(os.path.join(self.scratch, name)):
                text = self.log(name)
                if text.strip():
                    print("----- %s (last %d lines) -----" % (name, lines))
                    print("\n".join(text.splitlines()[-lines:]))

    def stop_processes(self):
        # The processes this test started, newest first; each was started by it.
        for proc, log in reversed(self._procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=self._stop_timeout)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
            if proc.stdout:
                proc.stdout.close()
            if log:
                log.close()
        self._procs.clear()

    def remove_scratch(self):
        if os.environ.get("PLUSSIEREN_KEEP_SCRATCH"):
            print("scratch kept in " + self.scratch)
        else:
            shutil.rmtree(self.scratch, ignore_errors=True)

    def close(self):
        self.stop_processes()
        self.remove_scratch()

    # As a context manager: _start() (a subclass's) on entry; the logs shown when the
    # start or the test fails; everything stopped and removed on exit.
    def _start(self):
        pass

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.dump_logs()
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        if exc[0] is not None:
            self.dump_logs()
        self.close()
        return False
