# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Plussieren says where it has no display: started from a terminal outside any
desktop session, with an X display that does not answer, and in a Wayland session whose
compositor is gone, with and without Qt's Wayland plugin. Each time it must end at once
with exit code 69 (not Qt's abort, 134) and say in German and in English that it needs a
graphical desktop session; the package qt6-wayland is named exactly when a Wayland
session lacks the plugin.

The plugin is taken away without touching the system: a copy of the program runs from a
scratch folder whose qt.conf points Qt at a copy of its platform plugins without it.

Usage: no_display.py PATH-TO-PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile

GERMAN = "Plussieren braucht eine grafische Arbeitsumgebung"
ENGLISH = "Plussieren needs a graphical desktop session"
PACKAGE = "sudo apt install qt6-wayland"
EXIT_NO_DISPLAY = 69


def plugin_folder():
    """Qt's platform plugin folder, as the program's Qt sees it."""
    out = subprocess.run(["ldd", sys.argv[1]], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "libQt6Core.so" in line and "=>" in line:
            lib = os.path.dirname(line.split("=>")[1].split()[0])
            return os.path.join(lib, "qt6", "plugins", "platforms")
    raise AssertionError("the program links no libQt6Core:\n" + out)


def silent_display():
    """An X display name that no server on this machine answers to."""
    with open("/proc/net/unix") as f:
        sockets = f.read()
    for n in range(4800, 4900):
        path = "/tmp/.X11-unix/X%d" % n
        if not os.path.exists(path) and path not in sockets:
            return ":%d" % n
    raise AssertionError("every X display from :4800 to :4899 is taken")


def start(env, hide_wayland_plugin=False):
    base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": scratch, "LANG": "C.UTF-8"}
    base.update(env)
    argv = [sys.argv[1]]
    if hide_wayland_plugin:
        # Qt reads qt.conf beside the program; its Plugins path is where the program's Qt
        # and the program itself look for platform plugins.
        folder = plugin_folder()
        plugins = os.path.join(scratch, "plugins")
        os.makedirs(os.path.join(plugins, "platforms"), exist_ok=True)
        for name in os.listdir(folder):
            if not name.startswith("libqwayland"):
                shutil.copy2(os.path.join(folder, name), os.path.join(plugins, "platforms"))
        bindir = os.path.join(scratch, "bin")
        os.makedirs(bindir, exist_ok=True)
        argv = [os.path.join(bindir, "plussieren")]
        shutil.copy2(sys.argv[1], argv[0])
        with open(os.path.join(bindir, "qt.conf"), "w") as f:
            f.write("[Paths]\nPrefix = /usr\nPlugins = %s\n" % plugins)
    r = subprocess.run(argv, env=base, capture_output=True, text=True, timeout=60)
    return r.returncode, r.stdout + r.stderr


def check(name, env, names_package, hide=False):
    rc, text = start(env, hide)
    print("=== %s: exit code %d\n%s" % (name, rc, text))
    failures = []
    if rc != EXIT_NO_DISPLAY:
        failures.append("exit code %d, not %d" % (rc, EXIT_NO_DISPLAY))
    for sentence in (GERMAN, ENGLISH):
        if sentence not in text:
            failures.append("no %r" % sentence)
    if "Reinstalling the application" in text:
        failures.append("Qt's advice to reinstall is still there")
    if (PACKAGE in text) != names_package:
        failures.append("qt6-wayland %s" % ("not named" if names_package else "named, though the plugin is there"))
    return ["%s: %s" % (name, f) for f in failures]


scratch = tempfile.mkdtemp(prefix="plussieren-nodisplay-")
try:
    runtime = os.path.join(scratch, "run")
    os.makedirs(runtime, mode=0o700)
    gone = {"XDG_RUNTIME_DIR": runtime, "XDG_SESSION_TYPE": "wayland",
            "WAYLAND_DISPLAY": "wayland-gone"}
    failures = []
    failures += check("no DISPLAY, no WAYLAND_DISPLAY", {}, False)
    failures += check("an X display that does not answer", {"DISPLAY": silent_display()}, False)
    failures += check("a Wayland session whose compositor is gone", gone, False)
    failures += check("a Wayland session without qt6-wayland", gone, True, hide=True)
    if failures:
        print("\n".join(["FAILED:"] + failures))
        sys.exit(1)
    print("the program said what it needs, four times out of four")
finally:
    shutil.rmtree(scratch, ignore_errors=True)
