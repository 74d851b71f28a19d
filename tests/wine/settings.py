# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows build's suites get their settings under Wine. CTest gives each suite its
environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, QT_FONT_DPI, PLUS_ZOOM, ...) and starts it
through tools/windows/wine-run.sh; but Wine drops every QT_* variable on the way into a
Windows program, and a suite that lost its scale or its font resolution would still pass,
at the wrong one. So each environment that a suite of this build is given (as CTest lists
its tests) is handed to a Windows program (cmd /c set) through the same emulator, and
every one of its variables must stand in that program's environment with its value; so
must the two that the emulator adds: QtTest's output on standard error
(QT_FORCE_STDERR_LOGGING=1) and the fonts' folder (QT_QPA_FONTDIR, the one that
tools/windows/test.sh names in PLUS_WINE_FONTDIR).

    settings.py BUILD-FOLDER CTEST

Run by CTest in the Windows build (tools/windows/test.sh sets up Wine).
"""

import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def suites(ctest, build):
    """The emulator's command, and the suites that CTest starts through it, grouped by the
    environment each is given: {((name, value), ...): [test, ...]}. A later setting of a
    name stands over an earlier one, as CTest applies them."""
    listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                             capture_output=True, text=True, check=True, timeout=60).stdout
    emulator, grouped = None, {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        if len(command) < 2 or os.path.basename(command[1]) != "wine-run.sh":
            continue
        emulator = command[:2]
        settings = {}
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                for setting in prop["value"]:
                    name, _, value = setting.partition("=")
                    settings[name] = value
        grouped.setdefault(tuple(sorted(settings.items())), []).append(test["name"])
    return emulator, grouped


def windows_environment(emulator, settings, out):
    """The environment of a Windows program that the emulator starts with settings added
    to this one: {NAME in capitals: value}. Wine's programs write to a file, never to a
    pipe of the test (a service that Wine starts may inherit it and hold it open)."""
    with open(out, "wb") as f:
        subprocess.run(emulator + ["cmd", "/c", "set"], env=dict(os.environ, **settings),
                       stdin=subprocess.DEVNULL, stdout=f, stderr=subprocess.STDOUT,
                       check=True, timeout=120)
    with open(out, "rb") as f:
        lines = f.read().decode("utf-8", "replace").splitlines()
    return {name.upper(): value for name, _, value in (line.partition("=") for line in lines)}


def main():
    build, ctest = sys.argv[1:3]
    fonts = os.environ.get("PLUS_WINE_FONTDIR")
    if "WINEPREFIX" not in os.environ or not fonts:
        raise AssertionError("WINEPREFIX and PLUS_WINE_FONTDIR must be set "
                             "(tools/windows/test.sh does)")
    emulator, grouped = suites(ctest, build)
    if not grouped:
        raise AssertionError("CTest starts no suite through tools/windows/wine-run.sh")
    added = {"QT_FORCE_STDERR_LOGGING": "1", "QT_QPA_FONTDIR": fonts}
    with tempfile.TemporaryDirectory(prefix="plussieren-wine-settings-") as scratch:
        groups = list(grouped.items())

        def check(i):
            settings, tests = groups[i]
            got = windows_environment(emulator, dict(settings),
                                      os.path.join(scratch, "set%d.txt" % i))
            wanted = dict(added, **dict(settings))
            lost = ["%s=%s (it has %s)" % (name, value, "%s=%s" % (name, got[name.upper()])
                                            if name.upper() in got else "none")
                    for name, value in sorted(wanted.items()) if got.get(name.upper()) != value]
            return tests, wanted, lost

        # A few at a time: each is a Windows program's start, mostly waiting on Wine.
        with ThreadPoolExecutor(4) as pool:
            results = list(pool.map(check, range(len(groups))))
    failures = []
    for tests, wanted, lost in results:
        print("%s: %s" % (", ".join(tests), " ".join("%s=%s" % kv for kv in sorted(wanted.items()))))
        if lost:
            failures.append("%s: not in the Windows program's environment: %s"
                            % (", ".join(tests), "; ".join(lost)))
    if failures:
        raise AssertionError("\n".join(failures))
    print("every setting of the %d suites reached the Windows program"
          % sum(len(tests) for tests, _, _ in results))


if __name__ == "__main__":
    main()
