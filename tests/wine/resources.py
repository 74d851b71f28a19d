# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Windows reads from the Windows program's files, as pefile reads them:

- plussieren.exe: a program with windows (no console window opens when Explorer or the
  Start menu starts it); its manifest: per-monitor DPI awareness version 2 with per
  monitor as the fallback (and the older dpiAware for the Windows that know no
  dpiAwareness), Windows 10 and 11 as supported systems, run as whoever starts it; every
  resource German; the version information's copyright line, company and German
  translation;
- setup.exe and Uninstall.exe: DPI-aware, Windows 10 and 11 supported, the
  administrator's rights, the company name and the copyright line; Uninstall.exe loads
  nothing from the folder it removes.

    resources.py PLUSSIEREN.exe SETUP.exe UNINSTALL.exe

Run by CTest in the Windows build. It prints what it read.
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winetools import RT_VERSION, executable  # noqa: E402

GERMAN = 0x0407
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"  # Windows 10 and 11
GUI = 2  # IMAGE_SUBSYSTEM_WINDOWS_GUI
COPYRIGHT = "© 2026 Das Plussieren-Team"
COMPANY = "Das Plussieren-Team"
NS = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
      "compat": "urn:schemas-microsoft-com:compatibility.v1",
      "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
      "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}
# The DLLs of Windows itself that Uninstall.exe may load.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "advapi32.dll", "shell32.dll", "msvcrt.dll"}


def manifest(info):
    """The manifest's settings: execution level, supported systems, dpiAwareness, dpiAware."""
    if not info["manifest"]:
        return None
    root = ET.fromstring(info["manifest"].encode("utf-8"))
    level = root.find(".//v3:requestedExecutionLevel", NS)
    aware2016 = root.find(".//ws2016:dpiAwareness", NS)
    aware2005 = root.find(".//ws2005:dpiAware", NS)
    return {"level": level.get("level") if level is not None else None,
            "supportedOS": {e.get("Id").lower() for e in root.findall(".//compat:supportedOS", NS)},
            "dpiAwareness": [p.strip() for p in aware2016.text.split(",")]
            if aware2016 is not None else None,
            "dpiAware": aware2005.text.strip() if aware2005 is not None else None}


def main():
    program, setup, uninstall = sys.argv[1:4]
    failures = []

    def check(where, what, got, expected):
        ok = got == expected if not callable(expected) else expected(got)
        print("%s: %s = %r%s" % (where, what, got, "" if ok else "  <-- wrong"))
        if not ok:
            failures.append("%s: %s is %r" % (where, what, got))

    for path, level, german, dpi in ((program, "asInvoker", True, ["PerMonitorV2", "PerMonitor"]),
                                     (setup, "requireAdministrator", False, None),
                                     (uninstall, "requireAdministrator", True,
                                      ["PerMonitorV2", "PerMonitor"])):
        where = os.path.basename(path)
        info = executable(path)
        settings = manifest(info) or {}
        version = info["version"]
        check(where, "subsystem", info["subsystem"], GUI)
        check(where, "execution level", settings.get("level"), level)
        check(where, "supported Windows 10 and 11", WINDOWS_10 in settings.get("supportedOS", ()),
              True)
        if dpi:
            check(where, "dpiAwareness", settings.get("dpiAwareness"), dpi)
            check(where, "dpiAware", settings.get("dpiAware"), "true/pm")
        else:
            # NSIS's own manifest: system-aware, which Windows scales without blurring
            # since NSIS lays its pages out for the system's DPI.
            check(where, "dpiAware", settings.get("dpiAware"), "true")
        check(where, "LegalCopyright", version.get("LegalCopyright"), COPYRIGHT)
        check(where, "CompanyName", version.get("CompanyName"), COMPANY)
        check(where, "version information's language", version.get("translation"),
              "0x0407 0x04b0")
        languages = {lang for kind, _, lang in info["resources"] if kind == RT_VERSION}
        check(where, "version resource's language", languages, {GERMAN})
        if german:
            check(where, "languages of all its resources", {r[2] for r in info["resources"]},
                  {GERMAN})
        if path == uninstall:
            check(where, "DLLs it loads, beyond Windows' own",
                  sorted(d.lower() for d in info["imports"] if d.lower() not in SYSTEM_DLLS), [])
    if failures:
        raise AssertionError("\n".join(failures))
    print("the manifests and the version information as Windows reads them")


if __name__ == "__main__":
    main()
