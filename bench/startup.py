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
    run_once(baseline, env)  # warm the caches for both alike
    results = {"plussieren": [], "baseline": []}
    for _ in range(runs):
        results["plussieren"].append(run_once(product, env))
        results["baseline"].append(run_once(baseline, env))
    print(f"== {label}: client {w}x{h}, {runs} runs each, alternating")
    rows = []
    for key, unit, name in (("ms", "ms", "start-up to first paint"),
                            ("kb", "kB", "peak resident (VmHWM)")):
        p = statistics.median(r[key] for r in results["plussieren"])
        b = statistics.median(r[key] for r in results["baseline"])
        print(f"  {name:26s} plussieren {p:9.1f} {unit}   baseline {b:9.1f} {unit}"
              f"   ratio {p / b:5.3f}")
        rows.append((label, name, p, b, unit))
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
