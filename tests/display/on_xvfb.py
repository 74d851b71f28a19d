# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command, a test suite, on an X server of its own, as an X11 client
(QT_QPA_PLATFORM=xcb), and ends with the command's exit code.

Usage: on_xvfb.py COMMAND [ARGUMENT...]
"""

import os
import subprocess
import sys

# What every test through a real display shares (tests/support/harness.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402


def main():
    harness.require_tools({"Xvfb": "xvfb", "xprop": "x11-utils", "dbus-daemon": "dbus-daemon"})
    with harness.Scratch(prefix="plussieren-x11-") as s:
        s.env = harness.own_environment()
        s.env["DISPLAY"] = s.start_xvfb()
        # A session bus, as a desktop session has one; without it Qt's accessibility
        # bridge looks for one in vain, and libdbus keeps what it allocated for the search.
        s.start_session_bus()
        s.env["QT_QPA_PLATFORM"] = "xcb"
        rc = subprocess.run(sys.argv[1:], env=s.env).returncode
    sys.exit(rc)


if __name__ == "__main__":
    main()
