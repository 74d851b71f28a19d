# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Wayland desktop of its own for one test: the compositor sway, headless, with one
output at a chosen scale, and the tools that act on it from outside (grim for
screenshots, wtype for keys, swaymsg for the compositor's own commands).

sway refuses to run as root. Run as root (as the tests are here and in CI), a session
creates an unprivileged user of its own for the compositor and removes it afterwards;
the program under test stays a client of the caller's user and reaches the compositor
through the absolute path of its socket. Every session has its own scratch folder, so
tests can run side by side.
"""

import glob
import itertools
import json
import os
import pwd
import subprocess
import sys
import time

# What every test through a real display shares (tests/support/harness.py); the clients
# take skip and wait_until from here.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import skip, wait_until  # noqa: E402,F401

REQUIRED_TOOLS = {"sway": "sway", "swaymsg": "sway", "grim": "grim", "wtype": "wtype"}
APP_ID = "de.plussieren.Plussieren"
# Sessions of one process (a test running several side by side) each have a user of their own.
_SESSION_NUMBERS = itertools.count()


def require_tools(extra=None):
    """Skips the test when a tool it needs is not installed; names the package."""
    harness.require_tools({**REQUIRED_TOOLS, **(extra or {})})


class Sway(harness.Scratch):
    # The output's size in logical pixels: room for the window and a title bar Qt draws.
    LOGICAL = (800, 660)

    def __init__(self, scale, xwayland=False, mode=None, borders=False):
        super().__init__(prefix="plussieren-wayland-", stop_timeout=10)
        self.scale = scale
        self.xwayland = xwayland
        # The output's mode in device pixels (else LOGICAL at the scale), and whether sway
        # draws its own title bars and borders, as it does by default.
        self.mode = mode
        self.borders = borders
        # The compositor's user must reach its own folder inside.
        os.chmod(self.scratch, 0o711)
        self._user = None

    # -- processes ------------------------------------------------------------------

    def run(self, argv, check=True, timeout=30):
        return super().run(argv, check, timeout)

    # -- the compositor's user --------------------------------------------------------

    def _make_user(self):
        """An unprivileged user for sway when running as root; None otherwise."""
        if os.geteuid() != 0:
            return None
        name = "plusway%d_%d" % (os.getpid(), next(_SESSION_NUMBERS))
        home = os.path.join(self.scratch, "sway")

        def add():
            r = subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", home,
                                "--shell", "/usr/sbin/nologin", name], capture_output=True,
                               text=True)
            if r.returncode == 9:
                # Left over from a session that died; the name holds its process's id.
                subprocess.run(["userdel", name], capture_output=True)
                return False
            # Another test may hold the lock of the password files for a moment.
            return r.returncode == 0
        wait_until(add, 30, "useradd " + name, interval=0.2)
        self._user = name
        return pwd.getpwnam(name)

    def _remove_user(self):
        if not self._user:
            return
        deadline = time.monotonic() + 30
        while subprocess.run(["userdel", self._user], capture_output=True).returncode not in (0, 6):
            if time.monotonic() > deadline:
                print("could not remove the user " + self._user, file=sys.stderr)
                break
            time.sleep(0.2)
        self._user = None

    # -- start ------------------------------------------------------------------------

    def _start(self):
        user = self._make_user()
        sway_dir = os.path.join(self.scratch, "sway")
        runtime = os.path.join(sway_dir, "run")
        os.makedirs(runtime, mode=0o700)
        width, height = self.mode or (round(v * self.scale) for v in self.LOGICAL)
        config = os.path.join(sway_dir, "config")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 mode %dx%d scale %s\n" % (width, height, self.scale))
            if not self.borders:
                f.write("default_border none\ndefault_floating_border none\n")
            f.write("xwayland %s\n" % ("force" if self.xwayland else "disable"))
        if user:
            for path in (sway_dir, runtime, config):
                os.chown(path, user.pw_uid, user.pw_gid)
        sway_env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": sway_dir,
            "XDG_RUNTIME_DIR": runtime,
            "WLR_BACKENDS": "headless",
            "WLR_RENDERER": "pixman",
            "WLR_LIBINPUT_NO_DEVICES": "1",
            "LANG": "C.UTF-8",
        }
        extra = {}
        if user:
            extra = {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []}
        self.sway = self.spawn(["sway", "-c", config], "sway.log", env=sway_env, cwd=sway_dir,
                               **extra)

        def sockets():
            if self.sway.poll() is not None:
                raise AssertionError("sway ended at start:\n" + self.log("sway.log"))
            ipc = glob.glob(os.path.join(runtime, "sway-ipc.*.sock"))
            wl = [p for p in glob.glob(os.path.join(runtime, "wayland-*"))
                  if not p.endswith(".lock")]
            return (ipc[0], wl[0]) if ipc and wl else None
        ipc, wayland = wait_until(sockets, 30, "sway's sockets")

        # The clients: this user, its own runtime folder, nothing of the caller's desktop.
        client_runtime = os.path.join(self.scratch, "run")
        os.makedirs(client_runtime, mode=0o700)
        self.env = harness.own_environment()
        self.env.update({
            "WAYLAND_DISPLAY": wayland,
            "SWAYSOCK": ipc,
            "XDG_RUNTIME_DIR": client_runtime,
            "XDG_SESSION_TYPE": "wayland",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })

        def output_ready():
            r = self.run(["swaymsg", "-r", "-t", "get_outputs"], check=False)
            if r.returncode != 0:
                return None
            outputs = json.loads(r.stdout or "[]")
            return outputs and abs(outputs[0].get("scale", 0) - self.scale) < 1e-6
        wait_until(output_ready, 30, "sway's output at scale %s" % self.scale)

        # wtype's keyboard goes when wtype ends; one that stays keeps the seat's keyboard
        # (and so the window's keyboard focus) while the others type.
        self.keyboard = self.spawn(["wtype", "-s", "4000000", "x"], "keyboard.log")

    # -- acting on the desktop ----------------------------------------------------------

    def tree(self):
        return json.loads(self.run(["swaymsg", "-r", "-t", "get_tree"]).stdout)

    def view_of(self, pid):
        def walk(node):
            if node.get("pid") == pid and "app_id" in node:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found:
                    return found
            return None
        return walk(self.tree())

    def command(self, *args):
        return self.run(["swaymsg"] + list(args))

    def keys(self, *args):
        return self.run(["wtype"] + list(args))

    def screenshot(self, path):
        self.run(["grim", path])
        return path

    def dump_logs(self, lines=40):
        super().dump_logs(lines)

    def close(self):
        self.stop_processes()
        self._remove_user()
        self.remove_scratch()


def main():
    """session.py --scale S -- COMMAND...: runs COMMAND as a client of a new session."""
    args = sys.argv[1:]
    if len(args) < 4 or args[0] != "--scale" or args[2] != "--":
        print(main.__doc__, file=sys.stderr)
        return 2
    require_tools()
    with Sway(float(args[1])) as s:
        env = dict(s.env, PLUS_WAYLAND_SCALE=args[1])
        rc = subprocess.run(args[3:], env=env).returncode
        if rc != 0:
            s.dump_logs()
        return rc


if __name__ == "__main__":
    sys.exit(main())
