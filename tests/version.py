# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The version is stated once, in the top CMakeLists.txt (project(... VERSION ...)), and
every other place that shows one shows that one: the program's --version, the newest
entry of debian/changelog (its upstream part, before the Debian revision) and the newest
release of the AppStream metadata; in the Windows build also the version information of
plussieren.exe, of the installer and of its uninstaller (the texts and the fixed
numbers, as pefile reads them), and the MSI package's ProductVersion (msiinfo).

Usage: version.py CMAKE-VERSION PATH-TO-PROGRAM SOURCE-DIR
       version.py CMAKE-VERSION PLUSSIEREN.exe SOURCE-DIR --windows SETUP.exe UNINSTALL.exe MSI

With --windows the program runs under Wine (tools/windows/test.sh sets it up).
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

version, program, source = sys.argv[1:4]
windows = sys.argv[5:8] if sys.argv[4:5] == ["--windows"] else None
failures = []


def compare(where, found):
    print("%s: %s" % (where, found))
    if found != version:
        failures.append("%s says %r, CMake's project version is %r" % (where, found, version))


# The program, as from a terminal without a desktop; under Wine into a file (a service
# that Wine starts could inherit a pipe and hold it open).
if windows:
    env = {k: v for k, v in os.environ.items() if k != "WINEPATH"}
    with tempfile.TemporaryFile("w+") as out:
        code = subprocess.run(["wine", program, "--version"], stdout=out,
                              stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=120,
                              env=env).returncode
        out.seek(0)
        r = subprocess.CompletedProcess([], code, out.read(), "")
else:
    r = subprocess.run([program, "--version"], capture_output=True, text=True, timeout=60,
                       env={"PATH": "/usr/bin:/bin"})
first = r.stdout.splitlines()[0] if r.stdout else ""
m = re.fullmatch(r"plussieren (\S+)", first)
compare("plussieren --version (exit code %d)" % r.returncode, m.group(1) if m else first)
if r.returncode != 0:
    failures.append("plussieren --version ended with exit code %d" % r.returncode)

# debian/changelog's first line: "plussieren (UPSTREAM-REVISION) DISTRIBUTION; urgency=..."
# The release tarball leaves debian/ out (.gitattributes); the source package brings it
# back, so only a tree without any debian/ has no changelog to compare.
changelog = os.path.join(source, "debian", "changelog")
if not os.path.isdir(os.path.join(source, "debian")):
    print("debian/: not in this tree (a release tarball); no changelog to compare")
else:
    with open(changelog, encoding="utf-8") as f:
        top = f.readline().rstrip("\n")
    m = re.fullmatch(r"plussieren \(((?:\d+:)?([^)\s]+?)(?:-([^-)\s]+))?)\) \S+; urgency=\S+",
                     top)
    if not m:
        failures.append("debian/changelog begins with %r, not an entry for plussieren" % top)
    else:
        compare("debian/changelog (%s)" % m.group(1), m.group(2))

# The metainfo's releases, newest first (AppStream's order); the first is the newest.
tree = ET.parse(os.path.join(source, "packaging", "de.plussieren.Plussieren.metainfo.xml"))
releases = tree.getroot().findall("./releases/release")
if not releases:
    failures.append("the metainfo lists no release")
else:
    compare("the metainfo's newest release", releases[0].get("version"))

if windows:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine"))
    from winetools import executable, msi_table  # noqa: E402
    numbers = tuple(int(n) for n in version.split(".")) + (0,)
    for path in [program] + windows[:2]:
        info = executable(path)["version"]
        for field in ("FileVersion", "ProductVersion"):
            compare("%s's %s" % (os.path.basename(path), field), info.get(field))
        for field in ("fixed file version", "fixed product version"):
            got = info.get(field)
            compare("%s's %s" % (os.path.basename(path), field),
                    version if got == numbers else ".".join(map(str, got or ())))
    properties = {row["Property"]: row["Value"] for row in msi_table(windows[2], "Property")}
    compare("the MSI package's ProductVersion", properties.get("ProductVersion"))

if failures:
    print("\n".join(["FAILED:"] + failures))
    sys.exit(1)
print("one version everywhere: %s" % version)
