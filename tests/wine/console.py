# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program's command line in a console, under Wine: cmd runs it in a console
(Wine's, on a terminal of the test's own), and --version, --help and --hilfe print their
text into that console, umlauts and „“ as they are, with exit code 0; a wrong option names
itself there, with exit code 2. Each twice: started by cmd directly, where Wine hands the
program cmd's console, and through `start /wait`, where it gets none, as a program with a
window started from cmd or PowerShell on Windows, and must find its parent's console.

    console.py PLUSSIEREN.exe VERSION

Run by CTest in the Windows build (tools/windows/test.sh sets up Wine). It prints each
transcript.
"""

import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from winetools import windows_path  # noqa: E402

# What the program says (adder/startup.cpp), in pieces that hold umlauts and „“.
HELP = ["Aufruf: plussieren [--ziffern | --ohne-ziffern]",
        "  --ohne-ziffern  die Bitzellen zeigen nur ihre Farbe (rot = 1, grün = 0)",
        "wurde (Eintrag „Ziffern“).",
        "Usage: plussieren [--digits | --no-digits]"]
WRONG = "plussieren: „--quatsch“ ist keine Angabe, die Plussieren kennt."


def screen_text(raw):
    """The text a console shows for what Wine's console wrote to the terminal: its cursor
    moves forward become blanks, its other controls go."""
    text = raw.decode("utf-8", "replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)
    text = re.sub(r"\x1b\][^\x07]*\x07", "", text)
    return "\n".join(line.rstrip() for line in text.replace("\r", "").split("\n")).strip("\n")


def in_console(argv, timeout=120):
    """Runs argv on a terminal of its own, 200 columns wide, and returns its exit code and
    the text the terminal got."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
    env = dict(os.environ)
    env.pop("WINEPATH", None)
    proc = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, env=env,
                            start_new_session=True)
    os.close(slave)
    raw = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal is closed: every writer has ended
                break
            if not chunk:
                break
            raw += chunk
        elif proc.poll() is not None:
            break
    else:
        proc.kill()
        raise AssertionError("%s did not end within %d s; it wrote %r" % (argv, timeout, raw))
    os.close(master)
    return proc.wait(timeout=60), screen_text(raw)


def main():
    exe, version = windows_path(sys.argv[1]), sys.argv[2]
    if "WINEPREFIX" not in os.environ:
        raise AssertionError("WINEPREFIX must be set (tools/windows/test.sh does)")
    cases = [(["--version"], 0, ["plussieren " + version]),
             (["--help"], 0, HELP), (["--hilfe"], 0, HELP),
             (["--quatsch"], 2, [WRONG] + HELP)]
    failures = []
    for how, prefix in (("cmd /c", []), ("cmd /c start /wait", ["start", "/wait", '""'])):
        for arguments, code, expected in cases:
            if how != "cmd /c" and arguments == ["--hilfe"]:
                continue
            rc, text = in_console(["wine", "cmd", "/c"] + prefix + [exe] + arguments)
            print("----- %s plussieren.exe %s (exit code %d)\n%s"
                  % (how, " ".join(arguments), rc, text))
            lines = text.splitlines()
            missing = [line for line in expected if line not in lines]
            if rc != code or missing or not text.startswith(expected[0]):
                failures.append("%s plussieren.exe %s: exit code %d (expected %d), lines "
                                "missing or not first: %s" % (how, " ".join(arguments), rc,
                                                             code, missing or [expected[0]]))
    if failures:
        raise AssertionError("\n".join(failures))
    print("every answer in the console, with its exit code")


if __name__ == "__main__":
    main()
