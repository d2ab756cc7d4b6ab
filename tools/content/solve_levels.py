#!/usr/bin/env python3
"""Finds a solution for every level and each of the vehicles 0, 6 and 12, and writes it to
assets/levels/solutions/levelNN-vV.script. A solution is a driving pattern: full throttle for
a while, then a cruise that holds accelerate for part of every half second and coasts or
brakes for the rest. Patterns are tried from the plainest on; one is kept when it survives on
every seed that `overhill check levels` tries. Run from the repository root after
make_levels.py and a build:
    python3 tools/content/solve_levels.py build/ci/overhill [--only N] [--seeds 10]
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_levels import LEVELS  # noqa: E402
from make_vehicles import PLAYERS  # noqa: E402

SOLVED = (0, 6, 12)
OUT = "assets/levels/solutions"
PERIOD = 0.5


def patterns():
    """The plainest first: hold, then ever gentler cruises, with and without a full-throttle
    start (the ground behind the start gives way)."""
    yield (0, 1.0, "coast")
    for launch in (0, 3, 6):
        for release in ("coast", "brake"):
            for duty in (0.8, 0.7, 0.6, 0.5, 0.4, 0.3):
                if release == "brake" and duty < 0.5:
                    continue
                yield (launch, duty, release)


def script(n, vehicle, duration, pattern):
    launch, duty, release = pattern
    name = PLAYERS[vehicle][0]
    lines = [f"# level {n} with {name} (vehicle {vehicle}), replayed by `overhill check levels`:",
             f"# full throttle for {launch} s, then accelerate {duty:.0%} of every {PERIOD} s"
             f" and {release} the rest"]
    lines.append('on "Unfreeze" down Accelerate')
    end = duration + 3
    if duty < 1:
        t = launch
        while t < end:
            off = t + duty * PERIOD
            lines.append(f'on "Unfreeze" after {off:.2f} up Accelerate')
            if release == "brake":
                lines.append(f'on "Unfreeze" after {off:.2f} down Brake')
            t += PERIOD
            if release == "brake":
                lines.append(f'on "Unfreeze" after {t:.2f} up Brake')
            lines.append(f'on "Unfreeze" after {t:.2f} down Accelerate')
    lines.append(f'on "Unfreeze" after {end} quit')
    return "\n".join(lines) + "\n"


def survives(binary, n, vehicle, seeds):
    out = subprocess.run([binary, "check", "levels", "--only", str(n), "--vehicle",
                          str(vehicle), "--seeds", str(seeds)], capture_output=True, text=True)
    m = re.search(rf"^\| {n} \|.*\| (\d+)/(\d+) \|$", out.stdout, re.M)
    return bool(m) and m.group(1) == m.group(2) and int(m.group(2)) > 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--only", type=int)
    ap.add_argument("--seeds", type=int, default=10)
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    unsolved = []
    for n, plan in enumerate(LEVELS, start=1):
        if args.only and args.only != n:
            continue
        for vehicle in SOLVED:
            path = os.path.join(OUT, f"level{n:02d}-v{vehicle}.script")
            found = None
            for pattern in patterns():
                with open(path, "w") as f:
                    f.write(script(n, vehicle, plan["duration"], pattern))
                if survives(args.binary, n, vehicle, 1) and survives(args.binary, n, vehicle,
                                                                     args.seeds):
                    found = pattern
                    break
            print(f"level {n} vehicle {vehicle}: {found or 'NO SOLUTION'}", flush=True)
            if not found:
                unsolved.append((n, vehicle))
    if unsolved:
        print("unsolved:", unsolved)
        sys.exit(1)


if __name__ == "__main__":
    main()
