# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests through a real display, compositor or screen reader share: a skip that
CTest understands, a check for the tools a test needs, a wait for a condition, and the
processes a test starts, each logging into a scratch folder of the test's own.

The scripts in tests/a11y, tests/wayland and tests/display import it through their own
session helpers, which put this folder on the module path:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    from harness import Scratch, skip, require_tools, wait_until
"""

import os
import shutil
import signal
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


class Scratch:
    """A scratch folder for one test and the processes the test starts, each writing its
    output into a log of its own there. close() stops them, newest first, and removes the
    folder (kept when PLUSSIEREN_KEEP_SCRATCH is set, to read the logs afterwards)."""

    def __init__(self, prefix, stop_timeout=5):
        self.scratch = tempfile.mkdtemp(prefix=prefix)
        self.env = None
        self._procs = []
        self._stop_timeout = stop_timeout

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
