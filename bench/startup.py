#!/usr/bin/env python3
"""Start-up time and peak memory of plussieren against a minimal Qt window.

Runs plussieren_bench and the baseline alternately, each run timed from just before the
process is started to the first completed paint of its main window (both sides read
CLOCK_MONOTONIC), first under QT_QPA_PLATFORM=offscreen, then on an Xvfb display this
script starts and stops itself. Prints medians and the ratio plussieren / baseline.

Usage: startup.py [--build DIR] [--runs N] [--display :97] [--platforms offscreen,xcb]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time


# The product may take at most this much longer, or this much more memory, than the
# minimal window.
GOAL = 1.15


def run_once(cmd, env):
    start = time.monotonic_ns()
    out = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=60, check=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return {
        "ms": (int(values["firstpaint_ns"]) - start) / 1e6,
        "kb": int(values["vmhwm_kb"]),
        "client": values["client"],
    }


def measure(build, runs, env, label):
    product = [os.path.join(build, "bench", "plussieren_bench")]
    # The baseline gets the client size the product's window really has here.
    first = run_once(product, env)
    w, h = first["client"].split("x")
    baseline = [os.path.join(build, "bench", "baseline"), w, h]
    # The same minimal window, asking for the fonts the adder's layout names.
    baseline_fonts = baseline + ["same-fonts"]
    run_once(baseline, env)  # warm the caches for all alike
    run_once(baseline_fonts, env)
    programs = {"plussieren": product, "baseline": baseline,
                "baseline same fonts": baseline_fonts}
    results = {key: [] for key in programs}
    for _ in range(runs):
        for key, cmd in programs.items():
            results[key].append(run_once(cmd, env))
    print(f"== {label}: client {w}x{h}, {runs} runs each, alternating")
    rows = []
    for key, unit, name in (("ms", "ms", "start-up to first paint"),
                            ("kb", "kB", "peak resident (VmHWM)")):
        med = {prog: statistics.median(r[key] for r in results[prog]) for prog in programs}
        p = med["plussieren"]
        print(f"  {name}: plussieren {p:.1f} {unit}")
        for prog in ("baseline", "baseline same fonts"):
            ratio = p / med[prog]
            verdict = "within" if ratio <= GOAL else "above"
            print(f"    vs {prog:20s} {med[prog]:9.1f} {unit}   ratio {ratio:5.3f}"
                  f"   ({verdict} {GOAL})")
        rows.append((label, name, med, unit))
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--runs", type=int, default=25)
    ap.add_argument("--display", default=":97")
    ap.add_argument("--platforms", default="offscreen,xcb")
    args = ap.parse_args()

    base_env = dict(os.environ)
    base_env.pop("QT_QPA_PLATFORM", None)
    base_env.pop("DISPLAY", None)
    rows = []
    for platform in args.platforms.split(","):
        env = dict(base_env, QT_QPA_PLATFORM=platform)
        if platform != "xcb":
            rows += measure(args.build, args.runs, env, platform)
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
            rows += measure(args.build, args.runs, env, "xcb (Xvfb)")
        finally:
            xvfb.terminate()
            xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
