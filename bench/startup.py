#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of plussieren against a minimal Qt window.

Runs plussieren_bench (the program, started by the function adder/main.cpp calls, plus a
probe) and the baseline alternately, each run timed from just before the process is
started to the first completed paint of its main window (both sides read CLOCK_MONOTONIC),
first under QT_QPA_PLATFORM=offscreen, then on an Xvfb display this script starts and
stops itself. Prints medians and the ratio plussieren / baseline.

Every run starts as a first start on a plain Debian desktop would: fontconfig knows only
the fonts of the package fonts-dejavu-core (--fonts system: every font of this machine),
and the user's configuration and runtime folders are new and empty.

--compare DIR (repeatable) adds the plussieren_bench of another build to the same
alternation, so that versions are measured side by side in one run. --breakdown prints,
from one more run of each, what is resident at the first paint, by what holds it
(/proc/PID/smaps). Besides the time on the clock, each run reports the processor time the
process has used by its first paint, which a busy machine stretches less.

Usage: startup.py [--build DIR] [--compare DIR ...] [--runs N] [--display :97]
                  [--platforms offscreen,xcb] [--fonts dejavu|system] [--breakdown]
"""

import argparse
import collections
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


# The product may take at most this much longer, or this much more memory, than the
# minimal window.
GOAL = 1.05

# A mapping of the memory map, by the name of what it maps.
MAPPING = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")


def run_once(cmd, env, smaps=None):
    if smaps:
        env = dict(env, PLUS_PROBE_SMAPS=smaps)
    start = time.monotonic_ns()
    out = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=60, check=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return {
        "ms": (int(values["firstpaint_ns"]) - start) / 1e6,
        "cpu": int(values["firstpaint_cpu_ns"]) / 1e6,
        "kb": int(values["vmhwm_kb"]),
        "client": values["client"],
    }


def dejavu_fonts(folder):
    """A fontconfig set-up that knows only the fonts of fonts-dejavu-core, with the system's
    rules; returns the environment that selects it."""
    try:
        files = subprocess.run(["dpkg-query", "-L", "fonts-dejavu-core"], check=True,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        sys.exit("startup.py: fonts-dejavu-core is not installed (or this is no Debian); "
                 "install it, or measure with --fonts system")
    fonts = os.path.join(folder, "fonts")
    os.makedirs(fonts)
    for path in files:
        if path.endswith(".ttf"):
            os.symlink(path, os.path.join(fonts, os.path.basename(path)))
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                f"<fontconfig>\n  <dir>{fonts}</dir>\n"
                f"  <cachedir>{os.path.join(folder, 'fontcache')}</cachedir>\n"
                '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n')
    return {"FONTCONFIG_FILE": conf}


def holder(name, programs):
    """What a mapping of the memory map holds, as the breakdown names it."""
    if not name:
        return "anonymous memory (malloc arenas, thread stacks)"
    if name in ("[heap]", "[stack]"):
        return name
    if name.startswith("/memfd:xorg") or name.startswith("/SYSV"):
        return "window backing store (MIT-SHM)"
    if os.path.realpath(name) in programs:
        return "the program's own binary"
    if name.endswith((".ttf", ".otf", ".pcf.gz")):
        return "font files"
    if "fontconfig" in name or name.endswith("-le64.cache-9") or name.endswith(".cache-8"):
        return "fontconfig caches"
    if name.endswith(".qm"):
        return "translation " + os.path.basename(name)
    if name.startswith("["):
        return "kernel " + name
    return os.path.basename(name).split(".so")[0] if ".so" in name else name


def resident(smaps, programs):
    """Resident kB per holder, from a copy of /proc/PID/smaps."""
    sizes = collections.Counter()
    name = ""
    with open(smaps, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = MAPPING.match(line)
            if m:
                name = m.group(1).strip()
            elif line.startswith("Rss:"):
                sizes[holder(name, programs)] += int(line.split()[1])
    return sizes


def breakdown(programs, env, folder, label):
    """One run of each program, and what is resident at its first paint, by holder."""
    binaries = {os.path.realpath(cmd[0]) for cmd in programs.values()}
    sizes = {}
    for key, cmd in programs.items():
        smaps = os.path.join(folder, "smaps")
        run_once(cmd, env, smaps)
        sizes[key] = resident(smaps, binaries)
    keys = list(programs)
    print(f"== {label}: resident at the first paint, kB (one run each; rows that differ by "
          "16 kB or more)")
    width = max(len(k) for k in keys)
    head = "  ".join(f"{k:>{width}}" for k in keys)
    print(f"  {'what':48s}  {head}  {'difference':>{width}}")
    product, base = keys[0], keys[-1]
    holders = sorted(set().union(*sizes.values()),
                     key=lambda h: sizes[base][h] - sizes[product][h])
    for h in holders:
        diff = sizes[product][h] - sizes[base][h]
        if any(abs(sizes[k][h] - sizes[base][h]) >= 16 for k in keys):
            cells = "  ".join(f"{sizes[k][h]:>{width}}" for k in keys)
            print(f"  {h[:48]:48s}  {cells}  {diff:>+{width}}")
    cells = "  ".join(f"{sum(sizes[k].values()):>{width}}" for k in keys)
    total = sum(sizes[product].values()) - sum(sizes[base].values())
    print(f"  {'total':48s}  {cells}  {total:>+{width}}")


def measure(args, env, label, folder):
    product = [os.path.join(args.build, "bench", "plussieren_bench")]
    # The baseline gets the client size the product's window really has here.
    first = run_once(product, env)
    w, h = first["client"].split("x")
    baseline = [os.path.join(args.build, "bench", "baseline"), w, h]
    programs = {"plussieren": product}
    for other in args.compare:
        programs[f"plussieren ({other})"] = [os.path.join(other, "bench", "plussieren_bench")]
    # The same minimal window, asking for the fonts the adder's layout names.
    programs["baseline same fonts"] = baseline + ["same-fonts"]
    programs["baseline"] = baseline
    for cmd in programs.values():
        run_once(cmd, env)  # warm the caches for all alike
    results = {key: [] for key in programs}
    for _ in range(args.runs):
        for key, cmd in programs.items():
            results[key].append(run_once(cmd, env))
    print(f"== {label}: client {w}x{h}, {args.runs} runs each, alternating")
    width = max(len(k) for k in programs)
    for key, unit, name in (("ms", "ms", "start-up to first paint"),
                            ("cpu", "ms", "processor time to first paint"),
                            ("kb", "kB", "peak resident (VmHWM)")):
        med = {prog: statistics.median(r[key] for r in results[prog]) for prog in programs}
        print(f"  {name}, medians:")
        for prog in programs:
            if prog.startswith("baseline"):
                print(f"    {prog:{width}s} {med[prog]:9.1f} {unit}")
                continue
            ratios = "   ".join(
                f"{med[prog] / med[b]:5.3f} x {b}" for b in ("baseline", "baseline same fonts"))
            verdict = "within" if med[prog] / med["baseline"] <= GOAL else "above"
            print(f"    {prog:{width}s} {med[prog]:9.1f} {unit}   {ratios}   ({verdict} {GOAL})")
    if args.breakdown:
        breakdown(programs, env, folder, label)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--compare", action="append", default=[],
                    help="another build whose program runs in the same alternation (repeatable)")
    ap.add_argument("--runs", type=int, default=25)
    ap.add_argument("--display", default=":97")
    ap.add_argument("--platforms", default="offscreen,xcb")
    ap.add_argument("--fonts", choices=("dejavu", "system"), default="dejavu")
    ap.add_argument("--breakdown", action="store_true")
    args = ap.parse_args()

    with tempfile.TemporaryDirectory(prefix="plussieren-startup-") as folder:
        base_env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "FONTCONFIG_FILE",
                     "QT_SCALE_FACTOR", "QT_FONT_DPI"):
            base_env.pop(name, None)
        for name in ("XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"):
            path = os.path.join(folder, name.lower())
            os.mkdir(path, 0o700)
            base_env[name] = path
        if args.fonts == "dejavu":
            base_env.update(dejavu_fonts(folder))
        for platform in args.platforms.split(","):
            env = dict(base_env, QT_QPA_PLATFORM=platform)
            if platform != "xcb":
                measure(args, env, platform, folder)
                continue
            xvfb_bin = shutil.which("Xvfb")
            if not xvfb_bin:
                print("== xcb: Xvfb not installed, skipped")
                continue
            xvfb = subprocess.Popen([xvfb_bin, args.display, "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                socket = "/tmp/.X11-unix/X" + args.display.lstrip(":")
                for _ in range(100):
                    if os.path.exists(socket):
                        break
                    time.sleep(0.05)
                env["DISPLAY"] = args.display
                measure(args, env, "xcb (Xvfb)", folder)
            finally:
                xvfb.terminate()
                xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
