# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer under Wine, as a school administrator deploys it: `setup.exe /S`
installs, without a question, every file of the portable zip into Program Files\\Plussieren,
with an uninstaller, a Start-menu entry "Plussieren" for all users and an entry among the
installed programs; `Uninstall.exe /S` then removes all of it, and Program Files, the Start
menu and the registry are as they were before. Also, started without /S, the installer
speaks German (its window's title) and shows the licence page.

    installer.py SETUP.exe ZIP [SCREENSHOT-PREFIX]

Run by CTest in the Windows build; tools/windows/test.sh sets up Wine (WINEPREFIX, a
wineserver that stays, DISPLAY). With SCREENSHOT-PREFIX the installer's welcome and licence
pages are written as PREFIX-welcome.png and PREFIX-licence.png.
"""

import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import Scratch, require_tools, wait_until  # noqa: E402
from program import read_xwd, write_png  # noqa: E402

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plussieren"


def windows_path(path):
    return "Z:" + os.path.realpath(path).replace("/", "\\")


def tree(folder):
    """Every file and folder below folder, as paths relative to it."""
    found = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


def main():
    setup, zip_path = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    require_tools({"wine": "wine", "xdotool": "xdotool", "xwd": "x11-apps"})
    prefix = os.environ.get("WINEPREFIX")
    if not prefix or "DISPLAY" not in os.environ:
        raise AssertionError("WINEPREFIX and DISPLAY must be set (tools/windows/test.sh does)")
    drive = os.path.join(prefix, "drive_c")
    program_files = os.path.join(drive, "Program Files")
    start_menu = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu")
    installed = os.path.join(program_files, "Plussieren")

    # Wine's programs write to files, never to pipes of this test: a service that Wine
    # starts may inherit a pipe and hold it open.
    def registered():
        return subprocess.run(["wine", "reg", "query", UNINSTALL_KEY, "/reg:64"],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=60).returncode == 0

    if os.path.exists(installed) or registered():
        raise AssertionError("Plussieren is already installed in this Wine prefix")
    before = (tree(program_files), tree(start_menu))
    with zipfile.ZipFile(zip_path) as z:
        names = z.namelist()
    top = names[0].split("/")[0]
    expected = {os.path.normpath(n[len(top) + 1:]) for n in names if n[len(top) + 1:]}
    expected.add("Uninstall.exe")

    with Scratch("plussieren-installer-") as s:
        # Silently: it returns once it is done.
        rc = subprocess.run(["wine", windows_path(setup), "/S"], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, timeout=300).returncode
        if rc != 0:
            raise AssertionError("setup.exe /S ended with exit code %d" % rc)
        got = tree(installed)
        if got != expected:
            raise AssertionError("installed files differ from the zip's: missing %s, extra %s"
                                 % (sorted(expected - got), sorted(got - expected)))
        link = os.path.join(start_menu, "Programs", "Plussieren.lnk")
        if not os.path.isfile(link):
            raise AssertionError("no Start-menu entry Plussieren.lnk for all users")
        if not registered():
            raise AssertionError("the program is not among the installed programs (%s)"
                                 % UNINSTALL_KEY)
        print("installed: %d files, the Start-menu entry and the uninstall entry" % len(got))

        # The uninstaller copies itself away and returns at once, then removes the files.
        rc = subprocess.run(["wine", "C:\\Program Files\\Plussieren\\Uninstall.exe", "/S"],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            timeout=300).returncode
        if rc != 0:
            raise AssertionError("Uninstall.exe /S ended with exit code %d" % rc)
        wait_until(lambda: not os.path.exists(installed), 120,
                   "the uninstaller to remove Program Files\\Plussieren")
        wait_until(lambda: not registered(), 60, "the uninstall entry to go")
        after = (tree(program_files), tree(start_menu))
        for where, old, new in zip(("Program Files", "the Start menu"), before, after):
            if old != new:
                raise AssertionError("%s after uninstalling differs: left %s, gone %s"
                                     % (where, sorted(new - old), sorted(old - new)))
        print("uninstalled: nothing left in Program Files, the Start menu or the registry")

        # In German, with the licence: the window's title and the second page.
        installer = s.spawn(["wine", windows_path(setup)], "installer.log")

        def window():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                  "^Installation von Plussieren "],
                                 capture_output=True, text=True).stdout.split()
            return out[0] if out else None

        wid = wait_until(window, 120, "the installer's window, titled in German")
        os.mkdir(os.path.join(s.scratch, "screen"))
        shot = os.path.join(s.scratch, "screen", "screen.xwd")

        def screenshot(name):
            subprocess.run(["xwd", "-root", "-silent", "-out", shot], check=True, timeout=30)
            if shots:
                write_png("%s-%s.png" % (shots, name), read_xwd(shot))

        subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True, timeout=30)
        screenshot("welcome")
        subprocess.run(["xdotool", "key", "Return"], check=True, timeout=30)

        def licence_page():
            name = subprocess.run(["xdotool", "getwindowname", wid], capture_output=True,
                                  text=True).stdout.strip()
            return name.endswith(": Lizenzabkommen")

        try:
            wait_until(licence_page, 30, "the licence page")
        finally:
            screenshot("licence")
        print("the installer is in German and shows the licence")
        if installer.poll() is None:
            installer.terminate()


if __name__ == "__main__":
    main()
