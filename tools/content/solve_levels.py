#!/usr/bin/env python3
"""Finds a solution for every level and each of the vehicles 0, 6 and 12, and writes it to
assets/levels/solutions/levelNN-vV.script. A solution drives as a player does: full throttle,
with moves timed to the hazards: braking for a while (throttle off, brake held) and leaning
forward or back for a while, and, where a level has an edge to come to slowly (`coast`),
letting the throttle go for a while. Where a level asks for the brake or the lean (`asks`), a
solution counts only when it fails on the first seeds with its brakes turned into coasting and
without its leans: getting through without the move the level teaches is not solving it.

A solution drives to the finish line: sitting out the clock stuck on a lip does not count. A
person never presses on the very frame a script does, so a solution counts only when it
survives every seed that `overhill check levels` tries, both as written and with every key
change shifted by up to two fixed steps (40 ms) either way, on several draws a seed
(`check levels --jitter 2 --draws 3`). Starting from full throttle, the solver replays the level
and, where the car comes to grief on any of a few shifted runs, tries each move over the seconds
before and keeps the one that carries the car furthest on them; then it nudges the moves (each a
little earlier or later, shorter or longer) until every run survives. Where some shifted runs
still fail, it sweeps the move nearest before where they die: every start over a second around
it and every length, each candidate replayed on all the runs (several at once), keeping the
candidate in the middle of the widest stretch of start times that survives, not at its edge,
then the next failing move.
A level it cannot solve keeps the solution it shipped with. `--sweep` (with `--from-shipped`)
only sweeps the shipped moves. Run from the repository root after make_levels.py and a build:
    python3 tools/content/solve_levels.py build/ci/overhill [--only N] [--vehicle V] [--seeds 10]
        [--jitter 2] [--draws 3] [--jobs 6] [--from-shipped [--sweep]]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor, ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
from make_levels import LEVELS  # noqa: E402
from make_vehicles import PLAYERS  # noqa: E402

SOLVED = (0, 6, 12)
OUT = "assets/levels/solutions"
# The moves: the control a move holds (brake releases the throttle meanwhile; coasting only
# releases it, for a car that must come to an edge slowly).
MOVES = {"brake": "Brake", "lean forward": "LeanRight", "lean back": "LeanLeft", "coast": None}
LENGTHS = (0.3, 0.6, 1.0, 1.5, 2.0)
# Letting the throttle go slows a car gently, so coasting lasts longer.
COAST_LENGTHS = (1.0, 2.0, 3.0, 4.0)
LOOK_BACK, STEP = 3.0, 0.25
MAX_MOVES = 12
# A sweep of one move: starts over a second around where it starts, in steps of 0.05 s, and
# lengths from a fifth of a second to two (coasting: one to four).
SWEEP_STARTS = [k * 0.05 for k in range(-10, 11)]
SWEEP_LENGTHS = (0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 1.0, 1.2, 1.5, 1.75, 2.0)
SWEEP_COAST_LENGTHS = (1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0)
# Runs that come to grief this close past where the earliest did met the same hazard.
HAZARD_REACH = 10.0
# The runs a move is chosen on: the first seed as written and shifted two ways on two seeds.
PROBE_SEEDS, PROBE_DRAWS = 2, 2
# Where a level asks for a move, the seeds its solutions must fail on without it.
ASKED_SEEDS = 3
# A car off the ground this long fails; what went wrong happened when it left the ground.
OFF_GROUND_SECONDS = 4.0
MOVE_RE = re.compile(r"^#   (brake|lean forward|lean back|coast) from ([\d.]+) for ([\d.]+) s$", re.M)
RUN_RE = re.compile(r"^level \d+, vehicle \d+, seed (\d+), draw (\d+): (\w+) at ([\d.]+) s"
                    r"( \(off the ground too long\))?$", re.M)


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
        elif kind == "coast":
            events += [(t, 0, "up Accelerate"), (t + d, 1, "down Accelerate")]
        else:
            events += [(t, 1, f"down {control}"), (t + d, 0, f"up {control}")]
    for t, _, action in sorted(events):
        lines.append(f'on "Unfreeze" after {t:.2f} {action}' if t else f'on "Unfreeze" {action}')
    lines.append(f'on "Unfreeze" after {duration + 3} quit')
    return "\n".join(lines) + "\n"


def stalled_at(trace, seed, draw):
    """When the car of a run came within a metre of where it ended: where it stopped for good."""
    xs = [(t, x) for s, d, t, x in trace if s == seed and d == draw]
    if not xs:
        return 0.0
    last = xs[-1][1]
    return next(t for t, x in xs if x >= last - 1.0)


def x_at(trace, seed, draw, t):
    """Where the car of a run was at time t."""
    xs = [(t2, x) for s, d, t2, x in trace if s == seed and d == draw and t2 <= t + 0.05]
    return xs[-1][1] if xs else 0.0


def runs(binary, n, vehicle, seeds, jitter=0, draws=1, assets=None, where=None):
    """Each run's fault time (seconds into the run), None for a survivor. Every level ends at a
    finish line, and a solution drives there: a car that sits out the clock short of it, stuck
    on a lip or parked, has not solved the level, and its fault is where it stopped. `assets`
    is a folder the game reads in place of the repository's (see `sandbox`); a list given as
    `where` gets each run's place on the road at its fault (None for a survivor)."""
    with tempfile.NamedTemporaryFile(suffix=".csv") as trace_file:
        cmd = [binary, "check", "levels", "--only", str(n), "--vehicle", str(vehicle),
               "--seeds", str(seeds), "--each", "--trace", trace_file.name]
        if jitter:
            cmd += ["--jitter", str(jitter), "--draws", str(draws)]
        env = dict(os.environ, OVERHILL_ASSETS=os.path.abspath(assets)) if assets else None
        out = subprocess.run(cmd, capture_output=True, text=True, env=env).stdout
        with open(trace_file.name) as f:
            trace = [(int(r[1]), int(r[2]), float(r[3]), float(r[4]))
                     for r in (line.split(",") for line in f.read().split()[1:])]
    faults = []
    for m in RUN_RE.finditer(out):
        ending, t = m.group(3), float(m.group(4))
        seed, draw = int(m.group(1)), int(m.group(2))
        if ending == "finish":
            faults.append(None)
        elif ending == "timer":
            faults.append(stalled_at(trace, seed, draw))
        else:
            faults.append(max(0.0, t - (OFF_GROUND_SECONDS if m.group(5) else 0.0)))
        if where is not None:
            where.append(None if faults[-1] is None else x_at(trace, seed, draw, faults[-1]))
    return faults


def score(faults, duration):
    """More survivors first, then later faults."""
    alive = sum(f is None for f in faults)
    return alive, sum(duration + 10 if f is None else f for f in faults)


def overlaps(moves, kind, t, d):
    hands = {"brake": "feet", "coast": "feet"}.get
    return any(hands(k, "hands") == hands(kind, "hands") and t < t2 + d2 + 0.1 and t2 < t + d + 0.1
               for k, t2, d2 in moves)


def sandbox():
    """A folder that reads as the game's assets, every entry a link to the repository's except
    the solutions, which are its own: candidates written there replay side by side."""
    root = tempfile.mkdtemp(prefix="overhill-sweep-")
    assets = os.path.dirname(os.path.dirname(os.path.abspath(OUT)))
    for name in os.listdir(assets):
        if name != "levels":
            os.symlink(os.path.join(assets, name), os.path.join(root, name))
    levels = os.path.join(assets, "levels")
    os.mkdir(os.path.join(root, "levels"))
    for name in os.listdir(levels):
        if name != "solutions":
            os.symlink(os.path.join(levels, name), os.path.join(root, "levels", name))
    os.mkdir(os.path.join(root, "levels", "solutions"))
    return root


class Trial:
    """Writes move lists to the level's solution file and replays them."""

    def __init__(self, binary, n, vehicle, duration, seeds, jitter, draws, jobs=1, assets=None):
        self.binary, self.n, self.vehicle, self.duration = binary, n, vehicle, duration
        self.seeds, self.jitter, self.draws, self.jobs = seeds, jitter, draws, jobs
        self.assets = assets
        out = os.path.join(assets, "levels", "solutions") if assets else OUT
        self.path = os.path.join(out, f"level{n:02d}-v{vehicle}.script")

    def runs(self, seeds, jitter=0, draws=1, where=None):
        return runs(self.binary, self.n, self.vehicle, seeds, jitter, draws, self.assets, where)

    def write(self, moves):
        with open(self.path, "w") as f:
            f.write(script(self.n, self.vehicle, self.duration, moves))

    def probe(self, moves):
        self.write(moves)
        return self.runs(1) + self.runs(PROBE_SEEDS, self.jitter, PROBE_DRAWS)

    def full(self, moves, where=None):
        """Every run, and where the level asks for a move (`asks`), the same solution with its
        brakes turned into coasting or without its leans on the first seeds: each of those that
        still survives counts as a run that failed at the end, since the solution then gets
        through without the move the level is there to teach. `where` as for `runs`."""
        self.write(moves)
        faults = (self.runs(self.seeds, where=where) +
                  self.runs(self.seeds, self.jitter, self.draws, where=where))
        for ask in LEVELS[self.n - 1].get("asks", ()):
            if ask == "brake":
                without = [("coast", t, d) if k == "brake" else (k, t, d) for k, t, d in moves]
            else:
                without = [m for m in moves if not m[0].startswith("lean")]
            self.write(without)
            faults += [self.duration if f is None else None
                       for f in self.runs(ASKED_SEEDS)]
            if where is not None:
                where += [None] * ASKED_SEEDS
        self.write(moves)
        return faults

    def total(self):
        """How many runs `full` replays."""
        replays = 2 * self.seeds if not self.jitter else self.seeds * (1 + self.draws)
        return replays + ASKED_SEEDS * len(LEVELS[self.n - 1].get("asks", ()))


def grow(trial, moves, replay):
    """Adds moves before the earliest fault of the runs replayed while that carries the car on.
    Coasting is tried only where the level asks for it (a ledge to come to slowly)."""
    kinds = [k for k in MOVES if k != "coast" or LEVELS[trial.n - 1].get("coast")]
    faults = replay(moves)
    best_score = score(faults, trial.duration)
    while len(moves) < MAX_MOVES and any(f is not None for f in faults):
        at = min(f for f in faults if f is not None)
        best = None
        for kind in kinds:
            for d in COAST_LENGTHS if kind == "coast" else LENGTHS:
                t = max(0.0, at - LOOK_BACK)
                while t < at:
                    if not overlaps(moves, kind, t, d):
                        tried = sorted(moves + [(kind, round(t, 2), d)], key=lambda m: m[1])
                        s = score(replay(tried), trial.duration)
                        if s > best_score and (s[0] > best_score[0] or s[1] > best_score[1] + 0.5):
                            best, best_score = tried, s
                    t += STEP
        if best is None:
            break
        moves = best
        faults = replay(moves)
    return moves


def nudge(trial, moves):
    """Moves each move a little earlier or later, shorter or longer, while more runs survive."""
    total = trial.total()
    best = score(trial.full(moves), trial.duration)
    if best[0] == total:
        return sorted(moves, key=lambda m: m[1]), best[0], total
    for _ in range(3):
        improved = False
        for i in range(len(moves)):
            kind, t, d = moves[i]
            for dt in [k * 0.1 for k in (-1, 1, -2, 2, -3, 3, -5, 5, -8, 8)] + [0]:
                # a little shorter or longer than it is, or one of the usual lengths
                finer = (round(d - 0.15, 2), round(d + 0.15, 2)) if d > 0.15 else ()
                for dd in (d, *finer, *LENGTHS):
                    if dt == 0 and dd == d:
                        continue
                    tried = moves[:i] + [(kind, round(max(0.0, t + dt), 2), dd)] + moves[i + 1:]
                    rest = tried[:i] + tried[i + 1:]
                    if overlaps(rest, kind, tried[i][1], dd):
                        continue
                    s = score(trial.full(tried), trial.duration)
                    if s > best:
                        moves, best, improved = tried, s, True
                        kind, t, d = moves[i]
                    if best[0] == total:
                        return sorted(moves, key=lambda m: m[1]), best[0], total
        if not improved:
            break
    return sorted(moves, key=lambda m: m[1]), best[0], total


def replay_aside(trial, moves):
    """`trial.full(moves)` in a sandbox of its own, so that candidates replay side by side, with
    where each run came to grief."""
    root = sandbox()
    try:
        aside = Trial(trial.binary, trial.n, trial.vehicle, trial.duration, trial.seeds,
                      trial.jitter, trial.draws, assets=root)
        where = []
        faults = aside.full(moves, where)
        return faults, where
    finally:
        shutil.rmtree(root)


def steadiest(alive):
    """Of the cells (start, length) that keep the most runs alive, the one furthest inside the
    stretch of start times around it that does too, then furthest inside its stretch of lengths:
    the middle of the widest surviving region, where a person's timing has room either way."""
    most = max(alive.values())
    starts = sorted({t for t, _ in alive})
    lengths = sorted({d for _, d in alive})

    def room(cell, axis, values):
        i, out = values.index(cell[axis]), []
        for step in (-1, 1):
            j = i
            while 0 <= j + step < len(values):
                nxt = (values[j + step], cell[1]) if axis == 0 else (cell[0], values[j + step])
                if alive.get(nxt) != most:
                    break
                j += step
            out.append(abs(values[j] - values[i]))
        return min(out)

    best = [c for c, a in alive.items() if a == most]
    return max(best, key=lambda c: (room(c, 0, starts), room(c, 1, lengths))), most


def sweep(trial, moves):
    """Where runs still fail, sweeps the start and length of the move nearest before where the
    earliest of them dies, keeps the steadiest candidate at getting past that place, and goes on
    to the next failing move; each move is swept once."""
    total = trial.total()
    where = []
    faults = trial.full(moves, where)
    swept = set()
    while any(f is not None for f in faults):
        target = None
        for at, x in sorted((f, x) for f, x in zip(faults, where) if f is not None):
            # The move before the place, or else the one after it, which may come too late.
            before = sum(m[1] <= at for m in moves)
            for i in (before - 1, before):
                if 0 <= i < len(moves) and (moves[i][0], moves[i][1]) not in swept:
                    target, hazard = i, x
                    break
            if target is not None:
                break
        if target is None:
            break

        def past(replayed):
            """Runs that get past the hazard: a sweep finds each hazard's timing in turn, even
            while a later one still stops every run."""
            fs, xs = replayed
            return sum(f is None or x is None or x > hazard + HAZARD_REACH for f, x in zip(fs, xs))

        kind, t, d = moves[target]
        rest = moves[:target] + moves[target + 1:]
        cells = {}
        for dt in SWEEP_STARTS:
            for dd in SWEEP_COAST_LENGTHS if kind == "coast" else SWEEP_LENGTHS:
                start = round(t + dt, 2)
                if start >= 0 and not overlaps(rest, kind, start, dd):
                    cells[(start, dd)] = sorted(rest + [(kind, start, dd)], key=lambda m: m[1])
        with ThreadPoolExecutor(trial.jobs) as pool:
            done = dict(zip(cells, pool.map(lambda tried: replay_aside(trial, tried),
                                            cells.values())))
        (start, length), most = steadiest({c: past(r) for c, r in done.items()})
        alive = sum(f is None for f in done[(start, length)][0])
        # As many past as before but further inside the region is steadier; none past anywhere
        # says nothing about where the move belongs.
        if most > past((faults, where)) or (most == past((faults, where)) > 0 and
                                            alive >= sum(f is None for f in faults)):
            moves = cells[(start, length)]
            where = []
            faults = trial.full(moves, where)
        swept.add((kind, start))
        swept.add((kind, t))
        print(f"level {trial.n} vehicle {trial.vehicle}: swept {kind} from {t:.2f} for {d} s: "
              f"{kind} from {start:.2f} for {length} s, {most}/{total} runs past {hazard:.0f} m, "
              f"{alive} to the finish", flush=True)
    return sorted(moves, key=lambda m: m[1]), sum(f is None for f in faults), total


def shipped_moves(text):
    """The moves a shipped solution lists in its heading."""
    return [(kind, float(t), float(d)) for kind, t, d in MOVE_RE.findall(text or "")]


def search(trial, moves):
    """Nudges the moves on all the runs; where some runs still fail, seeks a further move on
    all of them, and nudges again."""
    moves, alive, total = nudge(trial, moves)
    for _ in range(2):
        if alive == total:
            break
        moves, alive, total = sweep(trial, moves)
        if alive == total:
            break
        moves = grow(trial, moves, trial.full)
        moves, alive, total = nudge(trial, moves)
    return moves, alive, total


def solve(binary, n, vehicle, duration, seeds, jitter, draws, from_shipped=False,
          only_sweep=False, jobs=1):
    trial = Trial(binary, n, vehicle, duration, seeds, jitter, draws, jobs)
    shipped = open(trial.path).read() if os.path.exists(trial.path) else None
    alive = total = None
    if only_sweep:
        before = sum(f is None for f in trial.full(shipped_moves(shipped)))
        moves, alive, total = sweep(trial, shipped_moves(shipped))
        if alive < before:
            moves = shipped_moves(shipped)
    elif from_shipped and shipped_moves(shipped):
        # The shipped moves are where the level's skill lies (the brake before a gate, the lean
        # over a launch): nudged and added to, they often survive shifted timing too.
        moves, alive, total = search(trial, shipped_moves(shipped))
    if not only_sweep and (alive is None or alive < total):
        # Moves are found on a few runs first, then nudged and added to on all of them.
        moves, alive, total = search(trial, grow(trial, [], trial.probe))
    if alive == total or (only_sweep and moves != shipped_moves(shipped)):
        # A sweep keeps what it found even where some runs still fail: it keeps the most.
        trial.write(moves)
        return n, vehicle, moves, alive, total
    if shipped is not None:
        with open(trial.path, "w") as f:
            f.write(shipped)
    return n, vehicle, None, alive, total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--only", type=int)
    ap.add_argument("--vehicle", type=int, choices=SOLVED)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jitter", type=int, default=2)
    ap.add_argument("--draws", type=int, default=3)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--from-shipped", action="store_true",
                    help="start from the shipped solution's moves before searching afresh")
    ap.add_argument("--sweep", action="store_true",
                    help="with --from-shipped: only sweep the shipped moves' timing")
    args = ap.parse_args()
    if args.sweep and not args.from_shipped:
        ap.error("--sweep sweeps the shipped moves: say --from-shipped too")
    os.makedirs(OUT, exist_ok=True)
    work = [(n, v, plan["duration"]) for n, plan in enumerate(LEVELS, start=1)
            if not args.only or args.only == n for v in SOLVED
            if args.vehicle is None or args.vehicle == v]
    unsolved = []
    # The levels solved at once share the jobs: each sweeps with what is left.
    at_once = max(1, min(args.jobs, len(work)))
    with ProcessPoolExecutor(at_once) as pool:
        jobs = [pool.submit(solve, args.binary, n, v, d, args.seeds, args.jitter, args.draws,
                            args.from_shipped, args.sweep, max(1, args.jobs // at_once))
                for n, v, d in work]
        for job in jobs:
            n, vehicle, moves, alive, total = job.result()
            found = moves if moves is not None else "NO SOLUTION (kept the shipped one)"
            print(f"level {n} vehicle {vehicle}: {alive}/{total} runs: {found}", flush=True)
            if moves is None or alive < total:
                unsolved.append((n, vehicle))
    if unsolved:
        print("unsolved:", unsolved)
        sys.exit(1)


if __name__ == "__main__":
    main()
