# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the installed Orca exactly as /usr/bin/orca does, with two changes a test needs.

- /usr/bin/orca refuses to start while any other process of the same user is called
  "orca" (it asks pgrep), so two tests, or a test and the user's own screen reader, could
  not run side by side. Here that check is left out, and this process keeps the name of
  the Python interpreter, so it does not stop anybody else's Orca either.
- Its --debug-file is written through an 8 KiB buffer, so the last lines of speech would
  reach the file only when the buffer fills or Orca ends. Here the file is line
  buffered, so each utterance is in the file as soon as Orca has spoken it.

Everything else, the options included, is /usr/bin/orca's own code.
"""

import builtins
import sys
import types

ORCA = "/usr/bin/orca"


def main():
    # /usr/bin/orca has no .py ending, so it is loaded as a module by hand; under this
    # module name its own start-up code does not run, and main() is called below.
    launcher = types.ModuleType("orca_launcher")
    launcher.__file__ = ORCA
    with open(ORCA) as f:
        exec(compile(f.read(), ORCA, "exec"), launcher.__dict__)
    launcher.otherOrcas = lambda: []
    launcher.setProcessName = lambda name: False
    launcher.open = lambda path, mode="r": builtins.open(path, mode, buffering=1)
    sys.argv = ["orca"] + sys.argv[1:]
    return launcher.main()


if __name__ == "__main__":
    sys.exit(main())
