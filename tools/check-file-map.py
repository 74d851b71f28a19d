#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks HACKING.md's file map against the files git tracks: every tracked file is named
in the map, and everything the map names exists.

The map is the section "Where each part lives": its tables name files in the first
column, in backticks. A table whose introducing line (the last line of text before it)
begins with a folder in backticks and ends with a colon ("`platform/base/`, what every
other part builds on:") names files inside that folder; the others name them from the top
of the tree. A name is one of:

- a file, `startup.cpp`, or a header and its source, `startup.h/.cpp`;
- a stem without an extension, `panel`: every file of that name with any extension;
- a pattern with * or ?, `fuzz/corpus/strtoint/*` (a * also matches across folders);
- a folder, `tests/`, which must exist; it stands for a part of the tree that the map
  describes further, and names no file by itself.

Usage: check-file-map.py [SOURCE-DIRECTORY]   (exit code 0: the map is true; 77: no git
checkout to compare with)
"""

import fnmatch
import os
import re
import shutil
import subprocess
import sys

SECTION = "## Where each part lives"


def tracked_files(root):
    """The files git tracks, or None outside a git checkout (a source archive, say)."""
    if not os.path.exists(os.path.join(root, ".git")) or not shutil.which("git"):
        return None
    r = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True)
    if r.returncode != 0:
        raise SystemExit("git ls-files failed: " + r.stderr.decode(errors="replace"))
    return sorted(p for p in r.stdout.decode().split("\0") if p)


def map_tables(text):
    """Yields (prefix, line number, first cell) for each row of the section's tables."""
    lines = text.splitlines()
    try:
        start = lines.index(SECTION)
    except ValueError:
        raise SystemExit("HACKING.md has no section %r" % SECTION)
    prefix = ""
    in_table = False
    for number, line in enumerate(lines[start + 1:], start + 2):
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            in_table = False
            m = re.match(r"^`([^`]+/)`.*:\s*$", line)
            if m:
                prefix = m.group(1)
            elif line.strip():
                prefix = ""
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not in_table:
            in_table = True  # the header row
            continue
        if set(cells[0]) <= set("-: "):
            continue  # the separator row
        yield prefix, number, cells[0]


def expand(name):
    """The names a map entry stands for: `a.h/.cpp` for a.h and a.cpp."""
    m = re.match(r"^(.*?)((?:\.[A-Za-z0-9]+))((?:/\.[A-Za-z0-9]+)+)$", name)
    if not m:
        return [name]
    return [m.group(1) + m.group(2)] + [m.group(1) + ext for ext in m.group(3).split("/")[1:]]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    files = tracked_files(root)
    if files is None:
        print("SKIP: %s is no git checkout (or git is not installed); nothing to compare "
              "the map with" % root)
        sys.exit(77)
    with open(os.path.join(root, "HACKING.md"), encoding="utf-8") as f:
        text = f.read()
    covered = set()
    faults = []
    rows = 0
    for prefix, number, cell in map_tables(text):
        rows += 1
        names = re.findall(r"`([^`]+)`", cell)
        if not names:
            faults.append("HACKING.md:%d: a row of the map names nothing: %r" % (number, cell))
        for entry in names:
            for name in expand(entry):
                path = prefix + name
                if path.endswith("/"):
                    if not os.path.isdir(os.path.join(root, path)):
                        faults.append("HACKING.md:%d: the folder %s does not exist"
                                      % (number, path))
                    continue
                if any(c in name for c in "*?["):
                    hits = fnmatch.filter(files, path)
                elif "." in os.path.basename(name):
                    hits = [path] if path in files else []
                else:
                    hits = [f for f in files
                            if os.path.dirname(f) == os.path.dirname(path)
                            and os.path.splitext(os.path.basename(f))[0] == os.path.basename(path)]
                if not hits:
                    faults.append("HACKING.md:%d: %s names no file in the tree" % (number, path))
                covered.update(hits)
    for f in files:
        if f not in covered:
            faults.append("%s is in the tree but not in HACKING.md's map" % f)
    if faults:
        print("\n".join(faults))
        print("%d faults in the file map (%d rows, %d files)" % (len(faults), rows, len(files)))
        sys.exit(1)
    print("the file map names all %d files, in %d rows, and nothing else" % (len(files), rows))


if __name__ == "__main__":
    main()
