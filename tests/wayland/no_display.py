"""What Plussieren says where it has no display: started from a terminal outside any
desktop session, with an X display that does not answer, and in a Wayland session whose
compositor is gone, with and without Qt's Wayland plugin. Each time it must end at once
with exit code 69 (not Qt's abort, 134) and say in German and in English that it needs a
graphical desktop session; the package qt6-wayland is named exactly when a Wayland
session lacks the plugin.

The plugin is taken away in a mount namespace of the test's own: an empty copy of Qt's
platform plugin folder without it is mounted over the real one, for the program alone.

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
        folder = plugin_folder()
        without = os.path.join(scratch, "platforms")
        os.makedirs(without, exist_ok=True)
        for name in os.listdir(folder):
            if not name.startswith("libqwayland"):
                shutil.copy2(os.path.join(folder, name), without)
        # Root mounts in a namespace of its own; another user in a user namespace, where
        # the kernel allows it.
        unshare = ["unshare", "--mount", "--propagation", "private"]
        if os.geteuid() != 0:
            unshare.append("--map-root-user")
        argv = unshare + ["sh", "-c", 'mount --bind "$0" "$1" && exec "$2"', without, folder,
                          sys.argv[1]]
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
