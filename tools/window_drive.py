#!/usr/bin/env python3
"""Plays a level in a real X window with the keyboard, as a player would: the game runs on a
virtual screen (Xvfb), and xdotool presses and releases the keys at the times of the level's
shipped solution, counted from the moment the game releases the car. Exit 0 when the
level-complete page appears, 1 when the run fails (or nothing ends it in time), 2 on a setup
problem; with --tries N it plays N runs from fresh starts, prints how many it won, and exits 0
when it won most. Screenshots of the road and of the end go to --out.

  tools/window_drive.py --level 5 --vehicle 0 [--leave-out Brake] [--tries N] [--out DIR]

The solution's on-screen controls map to keys: Accelerate Up, Brake Down, LeanRight Right,
LeanLeft Left. --leave-out drops a control's lines (its hold and release), so without Brake
the car coasts where the solution brakes. Real time moves a key by a physics step (20 ms) now
and then, as a person's hands do: a solution the solver accepted survives key changes
shifted by two steps either way, and --tries shows how often it wins in real time.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

KEYS = {"Accelerate": "Up", "Brake": "Down", "LeanRight": "Right", "LeanLeft": "Left"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def setup_error(text):
    print(f"window_drive: {text}", file=sys.stderr)
    sys.exit(2)


def need(tool, package):
    if shutil.which(tool):
        return
    subprocess.run(["apt-get", "install", "-y", "-qq", package], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    if not shutil.which(tool):
        setup_error(f"cannot install {package}")


def read_moves(path, leave_out):
    """(seconds after the release, xdotool verb, key) for each hold and release."""
    moves = []
    line_re = re.compile(r'^on "Unfreeze"(?: after ([\d.]+))? (down|up) (\w+)\s*$')
    with open(path) as f:
        for line in f:
            m = line_re.match(line.strip())
            if not m or m.group(3) in leave_out:
                continue
            if m.group(3) not in KEYS:
                setup_error(f"no key for {m.group(3)} in {path}")
            verb = "keydown" if m.group(2) == "down" else "keyup"
            moves.append((float(m.group(1) or 0), verb, KEYS[m.group(3)]))
    if not moves:
        setup_error(f"no moves in {path}")
    return sorted(moves, key=lambda m: m[0])


class Log:
    """Follows the game's log file line by line."""

    def __init__(self, path):
        self.path, self.offset, self.partial = path, 0, ""

    def new_lines(self):
        try:
            with open(self.path) as f:
                f.seek(self.offset)
                text = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return []
        text = self.partial + text
        lines = text.split("\n")
        self.partial = lines.pop()
        return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--level", type=int, default=5)
    ap.add_argument("--vehicle", type=int, default=0)
    ap.add_argument("--leave-out", default="", help="controls to leave out, comma separated")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/ci/overhill"))
    ap.add_argument("--out", default="build/window-drive", help="folder for the screenshots")
    ap.add_argument("--seed", type=int, default=None, help="default: a fresh one, as in play")
    ap.add_argument("--tries", type=int, default=1,
                    help="play this many runs, each from a fresh start; exit 0 when most are won")
    args = ap.parse_args()

    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("import", "imagemagick")):
        need(tool, package)
    if not os.access(args.binary, os.X_OK):
        setup_error(f"no game at {args.binary} (build it first)")
    solution = os.path.join(ROOT, "assets/levels/solutions",
                            f"level{args.level:02d}-v{args.vehicle}.script")
    if not os.path.exists(solution):
        setup_error(f"no solution {solution}")
    leave_out = {c for c in args.leave_out.split(",") if c}
    moves = read_moves(solution, leave_out)
    if leave_out:
        first = min(m[0] for m in read_moves(solution, set()) if m not in moves)
        print(f"left out: {', '.join(sorted(leave_out))}; the first left-out move is {first:.2f} s "
              "into the run (a failure before it is not the one asked about)", flush=True)
    label = f"level{args.level:02d}-v{args.vehicle}" + "".join(f"-no{c}" for c in sorted(leave_out))
    os.makedirs(args.out, exist_ok=True)
    won = 0
    for attempt in range(1, args.tries + 1):
        name = label if args.tries == 1 else f"{label}-try{attempt}"
        won += play_once(args, moves, name) == 0
    if args.tries > 1:
        print(f"{label}: won {won} of {args.tries} tries")
    return 0 if 2 * won > args.tries else 1


def play_once(args, moves, label):
    """One run from a fresh start of the game; 0 when the level was completed."""
    work = tempfile.mkdtemp(prefix="window-drive-")
    profile, log_path = os.path.join(work, "profile"), os.path.join(work, "game.log")
    # A player who has seen the tutorial once: the run starts with the intro card.
    subprocess.run([args.binary, "prefs", "set", "helpShowed", "1", "--int", "--profile", profile],
                   check=True, stdout=subprocess.DEVNULL)

    # Xvfb picks a free display itself and names it once it is ready, so another virtual
    # screen on this machine is never taken for ours.
    ready_r, ready_w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ready_w), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp"], pass_fds=(ready_w,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ready_w)
    game = None
    try:
        with os.fdopen(ready_r) as ready:
            number = ready.readline().strip()
        if not number.isdigit():
            setup_error("the virtual screen did not start")
        env = dict(os.environ, DISPLAY=f":{number}", SDL_AUDIODRIVER="dummy",
                   ALSOFT_DRIVERS="null")
        command = [args.binary, "play", "--profile", profile, "--log", log_path,
                   "--scene", "MainGame", "--level", str(args.level),
                   "--vehicle", str(args.vehicle)]
        if args.seed is not None:
            command += ["--seed", str(args.seed)]
        game = subprocess.Popen(command, env=env, cwd=ROOT, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Overhill$"],
                                    env=env, capture_output=True, text=True,
                                    timeout=90).stdout.split()
        except subprocess.TimeoutExpired:
            window = []
        if not window:
            setup_error("no game window")
        window = window[0]
        # No window manager on the virtual screen: the game gets the keyboard by being told.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)

        grabs = []

        def shot(name):
            # In the background: the next key must not wait for a picture.
            path = os.path.join(args.out, f"{label}-{name}.png")
            grabs.append(subprocess.Popen(["import", "-window", window, path], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            return path

        # One xdotool for every key, fed line by line: a fresh one per key takes tens of
        # milliseconds to start, and the moves would land late.
        keys = subprocess.Popen(["xdotool", "-"], env=env, stdin=subprocess.PIPE, text=True)

        def press(verb, key):
            keys.stdin.write(f"{verb} {key}\n")
            keys.stdin.flush()

        log = Log(log_path)
        released = None  # wall-clock time the car was released
        pending = list(moves)
        shots = {}
        outcome = None
        deadline = time.monotonic() + 120
        while outcome is None and time.monotonic() < deadline:
            if game.poll() is not None:
                outcome = "the game exited"
                break
            for line in log.new_lines():
                if released is None and "] Unfreeze " in line:
                    released = time.monotonic()
                elif released is not None and line.endswith("] Fail"):
                    outcome = f"failed {time.monotonic() - released:.1f} s into the run"
                elif released is not None and line.endswith("] page Index 2"):
                    outcome = "complete"
            if released is not None:
                now = time.monotonic() - released
                while pending and pending[0][0] <= now:
                    _, verb, key = pending.pop(0)
                    press(verb, key)
                    print(f"{now:7.3f} s  {verb} {key}", flush=True)
                for at in (3, 12, 20):
                    if at not in shots and now >= at:
                        shots[at] = shot(f"road-{at:02d}s")
            time.sleep(0.001)
        if outcome is None:
            outcome = "nothing ended the run"
        # The end page slides in; let it settle before the picture.
        time.sleep(1.0 if outcome == "complete" or outcome.startswith("failed") else 0)
        end = shot("end")
        for grab in grabs:
            grab.wait()
        for key in KEYS.values():
            press("keyup", key)
        keys.stdin.close()
        keys.wait()
        print(f"{label}: {outcome}; screenshots: {', '.join(list(shots.values()) + [end])}")
        return 0 if outcome == "complete" else 1
    finally:
        if game and game.poll() is None:
            game.terminate()
            try:
                game.wait(5)
            except subprocess.TimeoutExpired:
                game.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
