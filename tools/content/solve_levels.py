#!/usr/bin/env python3
"""Finds a solution for every level and each of the vehicles 0, 6 and 12, and writes it to
assets/levels/solutions/levelNN-vV.script. A solution drives as a player does: full throttle,
with moves timed to the hazards: braking for a while (throttle off, brake held) and leaning
forward or back for a while. Starting from full throttle, the solver replays the level, and
where the car comes to grief it tries each move over the seconds before, keeps the one that
carries the car furthest, and goes on from there until the car survives on every seed that
`overhill check levels` tries (moves found on the first seed are nudged until the others
survive too). Run from the repository root after make_levels.py and a build:
    python3 tools/content/solve_levels.py build/ci/overhill [--only N] [--seeds 10] [--jobs 6]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
from make_levels import LEVELS  # noqa: E402
from make_vehicles import PLAYERS  # noqa: E402

SOLVED = (0, 6, 12)
OUT = "assets/levels/solutions"
# The moves: the control a move holds (brake releases the throttle meanwhile).
MOVES = {"brake": "Brake", "lean forward": "LeanRight", "lean back": "LeanLeft"}
LENGTHS = (0.3, 0.6, 1.0, 1.5, 2.0)
LOOK_BACK, STEP = 3.0, 0.25
MAX_MOVES = 12


def script(n, vehicle, duration, moves):
    name = PLAYERS[vehicle][0]
    lines = [f"# level {n} with {name} (vehicle {vehicle}), replayed by `overhill check levels`:",
             "# full throttle, with these moves (seconds into the run):"]
    for kind, t, d in moves:
        lines.append(f"#   {kind} from {t:.2f} for {d} s")
    events = [(0.0, 0, "down Accelerate")]
    for kind, t, d in moves:
        control = MOVES[kind]
        if kind == "brake":
            events += [(t, 0, "up Accelerate"), (t, 1, f"down {control}"),
                       (t + d, 0, f"up {control}"), (t + d, 1, "down Accelerate")]
        else:
            events += [(t, 1, f"down {control}"), (t + d, 0, f"up {control}")]
    for t, _, action in sorted(events):
        lines.append(f'on "Unfreeze" after {t:.2f} {action}' if t else f'on "Unfreeze" {action}')
    lines.append(f'on "Unfreeze" after {duration + 3} quit')
    return "\n".join(lines) + "\n"


def first_failure(binary, n, vehicle, seeds):
    """Seconds into the run at which the first seed's run failed (the log holds that run);
    None when it survives. A car that lands on its roof is counted from the landing, not from
    the 4 s it lies there."""
    with tempfile.NamedTemporaryFile(suffix=".log") as log:
        subprocess.run([binary, "check", "levels", "--only", str(n), "--vehicle", str(vehicle),
                        "--seeds", str(seeds), "--log", log.name], capture_output=True)
        text = open(log.name).read()
    worst, start = None, None
    for line in text.splitlines():
        parts = line.split(maxsplit=2)
        if len(parts) < 3:
            continue
        if "Unfreeze" in parts[2]:
            start = float(parts[0])
        elif start is not None and "Is in air for long time" in parts[2]:
            t = float(parts[0]) - start - 4
            worst = t if worst is None else min(worst, t)
            start = None
        elif start is not None and parts[2] == "Fail":
            t = float(parts[0]) - start
            worst = t if worst is None else min(worst, t)
            start = None
    return worst


def survivors(binary, n, vehicle, seeds):
    out = subprocess.run([binary, "check", "levels", "--only", str(n), "--vehicle", str(vehicle),
                          "--seeds", str(seeds)], capture_output=True, text=True).stdout
    m = re.search(rf"^\| {n} \|.*\| (\d+)/(\d+) \|$", out, re.M)
    return int(m.group(1)) if m else 0


def overlaps(moves, kind, t, d):
    hands = {"brake": "feet"}.get
    return any(hands(k, "hands") == hands(kind, "hands") and t < t2 + d2 + 0.1 and t2 < t + d + 0.1
               for k, t2, d2 in moves)


def solve(binary, n, vehicle, duration, seeds):
    path = os.path.join(OUT, f"level{n:02d}-v{vehicle}.script")

    def fails_at(moves, seeds):
        with open(path, "w") as f:
            f.write(script(n, vehicle, duration, moves))
        return first_failure(binary, n, vehicle, seeds)

    def survive_count(moves):
        with open(path, "w") as f:
            f.write(script(n, vehicle, duration, moves))
        return survivors(binary, n, vehicle, seeds)

    moves = []
    # The log holds the first seed's run, so the moves are found on it, then nudged (each
    # move a little earlier or later, shorter or longer) until every seed survives.
    at = fails_at(moves, 1)
    while at is not None and len(moves) < MAX_MOVES:
        best, best_at = None, at
        for kind in MOVES:
            for d in LENGTHS:
                t = max(0.0, at - LOOK_BACK)
                while t < at:
                    if not overlaps(moves, kind, t, d):
                        tried = fails_at(moves + [(kind, round(t, 2), d)], 1)
                        later = float("inf") if tried is None else tried
                        if later > best_at + 0.05:
                            best, best_at = (kind, round(t, 2), d), later
                    t += STEP
        if best is None:
            break
        moves.append(best)
        moves.sort(key=lambda m: m[1])
        at = None if best_at == float("inf") else best_at
    best = survive_count(moves) if at is None else 0
    for _ in range(3):
        if at is not None or best == seeds:
            break
        for i, (kind, t, d) in enumerate(list(moves)):
            for dt in [k * 0.25 for k in range(-6, 7) if k]:
                for dd in (d, *LENGTHS):
                    tried = moves[:i] + [(kind, round(max(0.0, t + dt), 2), dd)] + moves[i + 1:]
                    count = survive_count(tried)
                    if count > best:
                        moves, best = tried, count
                    if best == seeds:
                        break
                if best == seeds:
                    break
            if best == seeds:
                break
    found = at is None and best == seeds
    with open(path, "w") as f:
        f.write(script(n, vehicle, duration, moves))
    return n, vehicle, moves if found else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--only", type=int)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    work = [(n, v, plan["duration"]) for n, plan in enumerate(LEVELS, start=1)
            if not args.only or args.only == n for v in SOLVED]
    unsolved = []
    with ProcessPoolExecutor(args.jobs) as pool:
        for n, vehicle, moves in pool.map(solve, [args.binary] * len(work), *zip(*work),
                                          [args.seeds] * len(work)):
            print(f"level {n} vehicle {vehicle}: {moves if moves is not None else 'NO SOLUTION'}",
                  flush=True)
            if moves is None:
                unsolved.append((n, vehicle))
    if unsolved:
        print("unsolved:", unsolved)
        sys.exit(1)


if __name__ == "__main__":
    main()
