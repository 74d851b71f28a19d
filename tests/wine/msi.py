# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The MSI package under Wine, as Group Policy or a school's software deployment installs
it (msiexec /qn, each exit code read whole), and what stands in Program Files, the Start
menus and the registry after each step:

1. the older version installs: its folder's files, the Start-menu entry, one uninstall
   entry with name, version, publisher, its icon registered, and for the size every
   file's true size in the package (Windows adds them up; Wine writes 0);
2. the new version replaces it in place: the new files only, one entry, the old product
   gone;
3. the same package installed again repairs it: deleted files are back;
4. the older package is refused (1603) and changes nothing;
5. the NSIS installer leaves the package's installation alone (6);
6. msiexec /x removes it all: everything as before the first install;
7. the package leaves the NSIS installer's installation alone (1603), which its own
   uninstaller then removes;
8. on Windows older than 10 (Wine reports Windows 7 to msiexec) it is refused (1603).

    msi.py MSI FOLDER OLDER-MSI OLDER-FOLDER SETUP.exe

FOLDER is the version's portable folder. Run by CTest in the Windows build
(tools/windows/test.sh sets up Wine).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import Scratch, require_tools  # noqa: E402
from winetools import (SETUP_EXE_ENTRY, Windows, expect, msi_table, tree,  # noqa: E402
                       windows_path)

FATAL = 1603  # Windows Installer: the installation ended with an error (a launch condition)
MSI_INSTALLED = 6  # the NSIS installer's code (packaging/windows/common.nsh)
PRODUCTS = r"HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products"


class Package:
    def __init__(self, msi, folder):
        self.msi = windows_path(msi)
        self.files = tree(folder)
        properties = {row["Property"]: row["Value"] for row in msi_table(msi, "Property")}
        self.version = properties["ProductVersion"]
        self.product = properties["ProductCode"]
        # What Windows Installer adds up for the entry's size.
        self.bytes = sum(int(row["FileSize"]) for row in msi_table(msi, "File"))
        self.folder_bytes = sum(os.path.getsize(os.path.join(root, f))
                                for root, _, files in os.walk(folder) for f in files)


def check_installed(win, package):
    win.expect_folder(package.files, package.version)
    # Windows puts a per-machine package's ProgramMenuFolder into the Start menu for all
    # users; Wine 8 puts it into the installing user's.
    links = [d for d in (win.common_programs, win.user_programs)
             if os.path.isfile(os.path.join(d, "Plussieren.lnk"))]
    if not links:
        raise AssertionError("no Start-menu entry Plussieren.lnk")
    entries = win.uninstall_entries()
    key = "%s\\%s" % (SETUP_EXE_ENTRY.rsplit("\\", 1)[0], package.product)
    if list(entries) != [key]:
        raise AssertionError("uninstall entries %s, expected only %s" % (sorted(entries), key))
    entry = entries[key]
    wanted = {"DisplayName": "Plussieren", "DisplayVersion": package.version,
              "Publisher": "Das Plussieren-Team"}
    wrong = {k: entry.get(k) for k, v in wanted.items() if entry.get(k) != v}
    if wrong or "EstimatedSize" not in entry:
        raise AssertionError("the uninstall entry has %r, expected %r and an EstimatedSize"
                             % (wrong, wanted))
    if package.bytes != package.folder_bytes:
        raise AssertionError("the package's files add up to %d bytes, the folder's to %d"
                             % (package.bytes, package.folder_bytes))
    # The entry's icon, as Windows Installer registers it for "Apps".
    icons = [v["ProductIcon"] for k, v in win.registry(PRODUCTS).items()
             if v.get("ProductName") == "Plussieren" and "ProductIcon" in v]
    if len(icons) != 1 or not os.path.isfile(
            os.path.join(win.drive_c, icons[0][3:].replace("\\", "/"))):
        raise AssertionError("the product's icon is registered as %s" % icons)


def main():
    current = Package(sys.argv[1], sys.argv[2])
    older = Package(sys.argv[3], sys.argv[4])
    setup = windows_path(sys.argv[5])
    require_tools({"wine": "wine", "msiinfo": "msitools"})
    with Scratch("plussieren-msi-") as s:
        win = Windows(s.scratch)
        with win.installations() as before:

            # 1. The older version.
            expect("msiexec /i %s /qn" % older.version,
                   win.run("msiexec", "/i", older.msi, "/qn"), 0)
            check_installed(win, older)
            print("installed %s: %d files and folders, the Start-menu entry, the uninstall entry"
                  % (older.version, len(older.files)))

            # 2. The new one over it.
            expect("msiexec /i %s /qn" % current.version,
                   win.run("msiexec", "/i", current.msi, "/qn"), 0)
            check_installed(win, current)
            print("upgraded in place to %s" % current.version)

            # 3. Repaired by installing it again.
            for gone in ("plussieren.exe", os.path.join("platforms", "qwindows.dll")):
                os.remove(os.path.join(win.installed, gone))
            expect("msiexec /i %s /qn, two files deleted" % current.version,
                   win.run("msiexec", "/i", current.msi, "/qn"), 0)
            check_installed(win, current)
            print("repaired: the deleted files are back")

            # 4. No way back; 5. the NSIS installer leaves it alone.
            installed = win.state()
            expect("msiexec /i %s /qn over %s" % (older.version, current.version),
                   win.run("msiexec", "/i", older.msi, "/qn"), FATAL)
            expect("setup.exe /S over the package", win.run(setup, "/S"), MSI_INSTALLED)
            win.expect_unchanged(installed, "the refused downgrade or setup.exe changed %s")

            # 6. Removed, all of it.
            expect("msiexec /x %s /qn" % current.version,
                   win.run("msiexec", "/x", current.msi, "/qn"), 0)
            win.expect_unchanged(before, "after msiexec /x: %s")
            print("removed: Program Files, the Start menus and the registry as before")

            # 7. The package leaves the NSIS installer's installation alone.
            expect("setup.exe /S", win.run(setup, "/S"), 0)
            by_setup = win.state()
            expect("msiexec /i %s /qn over setup.exe's installation" % current.version,
                   win.run("msiexec", "/i", current.msi, "/qn"), FATAL)
            win.expect_unchanged(by_setup, "the refused package changed %s")
            expect("Uninstall.exe /S",
                   win.run("C:\\Program Files\\Plussieren\\Uninstall.exe", "/S"), 0)

            # 8. Windows 7, as Wine tells msiexec.
            with win.windows_7_for("msiexec.exe"):
                expect("on Windows 7, msiexec /i %s /qn" % current.version,
                       win.run("msiexec", "/i", current.msi, "/qn"), FATAL)
            win.expect_unchanged(before, "at the end: %s")


if __name__ == "__main__":
    main()
