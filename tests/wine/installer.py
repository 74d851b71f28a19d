# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The NSIS installer and its uninstaller under Wine, as a school's administrator deploys
them, each run's exit code read whole as a deployment script reads it, and what stands in
Program Files, the Start menus and the registry checked after each:

1. on Windows older than 10 (Wine reports Windows 7 to this one copy of the installer), it
   refuses (3) and installs nothing;
2. the older version installs silently: every file of its folder and the uninstaller, the
   Start-menu entry, the uninstall entry with its size;
3. while that version's program runs, the new version's installer (4) and the uninstaller
   as the uninstall entry's QuietUninstallString starts it (4) change nothing;
4. interactively, the installer then asks in German to close the program, and goes on to
   its welcome and licence pages once it is closed and "Retry" chosen;
5. the new version, silently with /D= naming another folder, upgrades the installation
   where it is: nothing in the other folder, one entry, the new files only, the user's
   settings kept;
6. the older version, silently, refuses to go back (5) and changes nothing;
7. QuietUninstallString returns only when all is removed (0): right after it, Program
   Files, the Start menus and the registry are as before the first install, and the
   uninstalling user's settings are gone.

    installer.py SETUP.exe FOLDER UNINSTALL.exe OLDER-SETUP.exe OLDER-FOLDER
                 OLDER-UNINSTALL.exe [SCREENSHOT-PREFIX]

FOLDER is a version's portable folder, UNINSTALL.exe its Uninstall.exe as packed. Run by
CTest in the Windows build (tools/windows/test.sh sets up Wine). With SCREENSHOT-PREFIX the
installer's question about the running program, its welcome and its licence page are
written as PREFIX-running.png, PREFIX-welcome.png and PREFIX-licence.png.
"""

import hashlib
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import Scratch, require_tools, wait_until  # noqa: E402
from winetools import (PROGRAM_TITLE, SETUP_EXE_ENTRY, Windows, expect, tree,  # noqa: E402
                       visible_window, windows_path)
from xwd import read_xwd, write_png  # noqa: E402

# The installer's exit codes (packaging/windows/common.nsh).
OLD_WINDOWS, RUNNING, NEWER_INSTALLED = 3, 4, 5
INSTALLED = "C:\\Program Files\\Plussieren"
# The title of the installer's windows (NSIS's German wizard), up to the version.
INSTALLER_TITLE = "Installation von Plussieren "


class Release:
    """One version's installer, with what it installs."""

    def __init__(self, setup, folder, uninstaller):
        self.setup = setup
        self.files = tree(folder)
        with open(uninstaller, "rb") as f:
            self.files["Uninstall.exe"] = hashlib.sha256(f.read()).hexdigest()
        self.version = os.path.basename(setup)[len("plussieren-"):-len("-setup.exe")]


def check_installed(win, release):
    """The release's files in Program Files\\Plussieren, its Start-menu entry for all users
    and its one uninstall entry, with the size of what it installed."""
    win.expect_folder(release.files, release.version)
    if not os.path.isfile(os.path.join(win.common_programs, "Plussieren.lnk")):
        raise AssertionError("no Start-menu entry Plussieren.lnk for all users")
    entries = win.uninstall_entries()
    if list(entries) != [SETUP_EXE_ENTRY]:
        raise AssertionError("uninstall entries: %s, expected the installer's one"
                             % sorted(entries))
    entry = entries[SETUP_EXE_ENTRY]
    wanted = {"DisplayName": "Plussieren", "DisplayVersion": release.version,
              "Publisher": "Das Plussieren-Team", "InstallLocation": INSTALLED,
              "DisplayIcon": INSTALLED + "\\plussieren.exe",
              "UninstallString": '"%s\\Uninstall.exe"' % INSTALLED,
              "QuietUninstallString": '"%s\\Uninstall.exe" /S' % INSTALLED}
    wrong = {k: entry.get(k) for k, v in wanted.items() if entry.get(k) != v}
    if wrong:
        raise AssertionError("the uninstall entry has %r, expected %r"
                             % (wrong, {k: wanted[k] for k in wrong}))
    # In KiB, as "Apps" shows it: the files' sizes added up.
    size = sum(os.path.getsize(os.path.join(root, f))
               for root, _, files in os.walk(win.installed) for f in files) // 1024
    estimated = entry.get("EstimatedSize")
    if not isinstance(estimated, int) or abs(estimated - size) > len(release.files):
        raise AssertionError("the uninstall entry's EstimatedSize is %r, the files take %d KiB"
                             % (estimated, size))
    return entry


def quiet_uninstall(win):
    """The uninstall entry's QuietUninstallString, run as a deployment tool runs it."""
    command = win.registry(SETUP_EXE_ENTRY)[SETUP_EXE_ENTRY]["QuietUninstallString"]
    exe, _, arguments = command[1:].partition('" ')
    return win.run(exe, *arguments.split())


def main():
    current = Release(*sys.argv[1:4])
    older = Release(*sys.argv[4:7])
    shots = sys.argv[7] if len(sys.argv) > 7 else None
    require_tools({"wine": "wine", "winedbg": "wine", "xdotool": "xdotool",
                   "xwd": "x11-apps"})
    with Scratch("plussieren-installer-") as s:
        win = Windows(s.scratch)
        settings = os.path.join(win.appdata, "plussieren", "plussieren.ini")
        with win.installations() as before:

            # 1. Windows 7, as Wine tells this one copy of the installer (by its file name).
            old_windows = os.path.join(s.scratch, "plussieren-setup-windows7.exe")
            shutil.copy(current.setup, old_windows)
            with win.windows_7_for(os.path.basename(old_windows)):
                expect("on Windows 7, setup.exe /S", win.run(windows_path(old_windows), "/S"),
                       OLD_WINDOWS)
            win.expect_unchanged(before, "the installer refused Windows 7 but changed %s")

            # 2. The older version, silently.
            expect("setup.exe %s /S" % older.version, win.run(windows_path(older.setup), "/S"), 0)
            check_installed(win, older)
            print("installed %s: %d files and folders, the Start-menu entry, the uninstall entry"
                  % (older.version, len(older.files)))
            os.makedirs(os.path.dirname(settings), exist_ok=True)
            with open(settings, "w") as f:
                f.write("[Ansicht]\r\nZiffern=true\r\n")

            # 3. While it runs, nothing changes.
            program = win.start_program(s, INSTALLED + "\\plussieren.exe")
            installed = win.state()
            expect("while it runs, setup.exe %s /S" % current.version,
                   win.run(windows_path(current.setup), "/S"), RUNNING)
            expect("while it runs, QuietUninstallString", quiet_uninstall(win), RUNNING)
            win.expect_unchanged(installed, "with the program running, the installers changed %s")
            print("with the program running: nothing changed")

            # 4. Interactively: the question, in German; once the program is closed, Retry
            # goes on to the wizard, in German, with the licence.
            os.mkdir(os.path.join(s.scratch, "screen"))
            shot = os.path.join(s.scratch, "screen", "screen.xwd")

            def screenshot(name):
                subprocess.run(["xwd", "-root", "-silent", "-out", shot], check=True, timeout=30)
                if shots:
                    write_png("%s-%s.png" % (shots, name), read_xwd(shot))

            installer = s.spawn(["wine", windows_path(current.setup)], "installer.log")
            try:
                question = wait_until(lambda: visible_window("^" + INSTALLER_TITLE), 120,
                                      "the installer's question about the running program")
                screenshot("running")
                if visible_window(PROGRAM_TITLE) is None:
                    raise AssertionError("the program's window went before the question")
                win.stop_program(program)
                subprocess.run(["xdotool", "windowfocus", "--sync", question, "key", "Return"],
                               check=True, timeout=30)
                # The question bears the installer's title too; the wizard is another window.
                def wizard_window():
                    wid = visible_window("^" + INSTALLER_TITLE)
                    return wid if wid and wid != question else None

                wizard = wait_until(wizard_window, 120, "the installer's welcome page after Retry")
                subprocess.run(["xdotool", "windowfocus", "--sync", wizard], check=True, timeout=30)
                screenshot("welcome")
                subprocess.run(["xdotool", "key", "Return"], check=True, timeout=30)
                try:
                    # The page's heading, as the wizard shows it above the licence.
                    wait_until(lambda: win.shows(INSTALLER_TITLE, "Lizenzabkommen"), 30,
                               "the licence page")
                finally:
                    screenshot("licence")
            finally:
                installer.kill()
                installer.wait()
            print("interactively: the question while it runs, then Retry, the welcome and the"
                  " licence page, in German")

            # 5. The upgrade goes where the installation is, whatever /D= says.
            elsewhere = os.path.join(win.drive_c, "Anderswo")
            expect("setup.exe %s /S /D=C:\\Anderswo" % current.version,
                   win.run(windows_path(current.setup), "/S", "/D=C:\\Anderswo"), 0)
            if os.path.exists(elsewhere):
                raise AssertionError("the upgrade installed into C:\\Anderswo: %s"
                                     % sorted(tree(elsewhere)))
            check_installed(win, current)
            if not os.path.isfile(settings):
                raise AssertionError("the upgrade removed the user's settings")
            print("upgraded in place to %s, the user's settings kept" % current.version)

            # 6. No way back, silently.
            upgraded = win.state()
            expect("setup.exe %s /S over %s" % (older.version, current.version),
                   win.run(windows_path(older.setup), "/S"), NEWER_INSTALLED)
            win.expect_unchanged(upgraded, "the refused downgrade changed %s")

            # 7. Removed when it returns, as the deployment tool looks right after.
            expect("QuietUninstallString", quiet_uninstall(win), 0)
            win.expect_unchanged(before, "right after the uninstaller returned: %s")
            if os.path.exists(settings):
                raise AssertionError("the uninstalling user's settings are left")
            print("uninstalled when it returned: Program Files, the Start menus and the registry"
                  " as before, the user's settings gone")


if __name__ == "__main__":
    main()
