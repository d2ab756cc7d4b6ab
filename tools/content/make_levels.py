#!/usr/bin/env python3
"""Writes the game's levels (assets/levels/levelNN.json) from the course tables below;
solve_levels.py then finds and writes their solutions.

A course is a run of pieces laid left to right from the start; the terrain is one chain
written left to right, so it is solid from above. Every level starts behind a wall and ends
at a finish line with room to stop before a wall. From level 2 on the ground ahead of the
start gives way some seconds into the run, so a player who stops there falls; jumps with
spikes hanging over them need the right speed, neither too little nor too much. Run from
the repository root:
    python3 tools/content/make_levels.py
"""
import json
import math
import os

OUT = "assets/levels"
HAZARD, GUIDE, IGNORED = 9, 10, 12
# How far the rival's guide lies under the road at a jump, and over how long it goes down to
# that depth and back.
GUIDE_DEPTH, GUIDE_RAMP = 4.0, 6.0


def guide_depth(x, jumps):
    """Depth of the rival's guide under the road at x: nothing, except around a jump."""
    depth = 0.0
    for a, b in jumps:
        if a <= x <= b:
            return GUIDE_DEPTH
        gap = a - x if x < a else x - b
        depth = max(depth, GUIDE_DEPTH * (1 - gap / GUIDE_RAMP))
    return depth
GRASS = ["#80b918", "#55a630", "#aacc00"]
SOIL = ["#7f5539", "#6f4518", "#9c6644"]


class Course:
    def __init__(self, x0=-45.0, y0=0.0):
        self.points = [(x0, y0)]
        self.objects = []
        # Stretches (x from, x to) where the rival's guide runs deep under the road.
        self.jumps = []

    @property
    def end(self):
        return self.points[-1]

    def line_to(self, x, y, step=1.5):
        x0, y0 = self.end
        n = max(1, int(math.ceil(abs(x - x0) / step)))
        for i in range(1, n + 1):
            t = i / n
            self.points.append((x0 + (x - x0) * t, y0 + (y - y0) * t))

    def curve_to(self, x, y, step=1.0):
        """A smooth (cosine) change of height."""
        x0, y0 = self.end
        n = max(1, int(math.ceil(abs(x - x0) / step)))
        for i in range(1, n + 1):
            t = i / n
            self.points.append((x0 + (x - x0) * t, y0 + (y - y0) * (1 - math.cos(math.pi * t)) / 2))

    def flat(self, length):
        x, y = self.end
        self.line_to(x + length, y, step=4)

    def hills(self, count, height, length):
        for _ in range(count):
            x, y = self.end
            self.curve_to(x + length / 2, y + height)
            self.curve_to(x + length, y)

    def rise(self, length, height):
        x, y = self.end
        self.curve_to(x + length, y + height)

    def pit(self, width, depth, spikes=True):
        """A trough with spikes at the bottom: a vehicle that falls in touches them."""
        x, y = self.end
        self.line_to(x + 1.5, y - depth, step=0.5)
        self.line_to(x + width - 1.5, y - depth, step=3)
        bottom_left, bottom_right = x + 1.5, x + width - 1.5
        self.line_to(x + width, y, step=0.5)
        if spikes:
            self.objects.append(spike_strip(bottom_left, bottom_right, y - depth))

    def kicker(self, length, height):
        """A ramp up with a sharp lip, then a drop back to the road on the far side."""
        x, y = self.end
        self.curve_to(x + length, y + height, step=0.75)

    def drop(self, length, height):
        x, y = self.end
        self.line_to(x + length, y - height, step=1.0)

    def y_at(self, x):
        pts = self.points
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            if xa <= x <= xb:
                return ya + (yb - ya) * (x - xa) / (xb - xa)
        return pts[-1][1]


def shape(kind, **fields):
    c = {"type": "ShapeRenderer", "kind": kind}
    c.update(fields)
    return c


def spike_strip(x0, x1, y):
    """Hazard spikes: sensors on the hazard layer, so wheels roll into them and the body's
    sensor meets them."""
    n = max(1, int((x1 - x0) / 0.8))
    w = (x1 - x0) / n
    teeth = []
    for i in range(n):
        a = x0 + i * w
        teeth += [[a, y], [a + w / 2, y + 1.7], [a + w, y]]
    return {"name": "Spikes", "layer": HAZARD, "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "offset": [(x0 + x1) / 2, y + 0.85],
         "size": [x1 - x0, 1.7]},
        shape("Polygon", points=[[x0, y]] + [p for i in range(n) for p in teeth[3 * i + 1:3 * i + 3]],
              fillColor="#d62828", outlineColor="#6a040f", outlineWidth=0.05, sortingOrder=3)]}


def wall(name, x, y, height=14, width=2.0):
    return {"name": name, "position": [x, y + height / 2 - 1, 0], "components": [
        {"type": "BoxCollider2D", "size": [width, height], "friction": 0.2},
        shape("Rectangle", size=[width, height], fillColor="#495057",
              outlineColor="#212529", outlineWidth=0.1, sortingOrder=2)]}


def finish(x, y):
    return {"name": "FinishFlag", "position": [x, y, 0], "children": [
        {"name": "Line", "tag": "FinishPoint", "position": [0, 2.5, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 5]}]},
        {"name": "Pole", "components": [
            shape("Rectangle", size=[0.2, 6], fillColor="#f8f9fa", sortingOrder=4)],
         "position": [0, 3, 0]},
        {"name": "Flag", "position": [0.8, 5.4, 0], "components": [
            shape("Rectangle", size=[1.6, 1.0], fillColor="#111111", outlineColor="#f8f9fa",
                  outlineWidth=0.08, sortingOrder=4),
            {"type": "ScaleTween"}]},
    ]}


def tree(x, y, h, i):
    return {"name": f"Tree{i}", "layer": IGNORED, "position": [x, y, 1.0], "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "offset": [0, h * 0.6], "size": [1.4, h]}],
        "children": [
            {"name": "Trunk", "components": [shape("Rectangle", size=[0.35, h * 0.5],
                                                   fillColor="#6f4518", sortingOrder=1)],
             "position": [0, h * 0.25, 0]},
            {"name": "Crown", "components": [shape("Circle", radius=h * 0.32,
                                                   fillColor="#2d6a4f", sortingOrder=1)],
             "position": [0, h * 0.7, 0]}]}


def windmill(x, y, i, speed=0.6):
    blades = []
    for k in range(4):
        a = k * math.pi / 2
        blades.append([[0, 0], [math.cos(a - 0.15) * 3, math.sin(a - 0.15) * 3],
                       [math.cos(a + 0.15) * 3, math.sin(a + 0.15) * 3]])
    return {"name": f"Windmill{i}", "position": [x, y, 6], "children": [
        {"name": "Tower", "position": [0, 3, 0], "components": [
            shape("Polygon", points=[[-0.8, -3], [0.8, -3], [0.3, 3], [-0.3, 3]],
                  fillColor="#adb5bd", sortingOrder=0)]},
        {"name": "Rotor", "position": [0, 6, -0.1], "components": [
            {"type": "Rotator", "rotationSpeed": speed, "Axis": [0, 0, 1]}],
         "children": [{"name": f"Blade{k}", "components": [
             shape("Polygon", points=b, fillColor="#f8f9fa", sortingOrder=1)]}
             for k, b in enumerate(blades)]}]}


def pendulum(x, y, i, length=6.5, speed=2.0, start=0.0, end=55.0):
    """Hangs from a beam; the ball is a hazard. It waits disabled until the run begins."""
    return {"name": f"Pendulum{i}", "position": [x, y + length + 1.4, 0], "children": [
        {"name": "Beam", "components": [shape("Rectangle", size=[3, 0.4], fillColor="#343a40",
                                              sortingOrder=2)]},
        {"name": "Pivot", "components": [
            {"type": "Rigidbody2D", "bodyType": "kinematic"},
            {"type": "Pendulum", "enabled": False, "pivot": ".", "speed": speed,
             "startAngle": start, "endAngle": end}],
         "children": [
             {"name": "Rod", "position": [0, -length / 2, 0], "components": [
                 shape("Rectangle", size=[0.15, length], fillColor="#6c757d", sortingOrder=2)]},
             {"name": "Ball", "layer": HAZARD, "position": [0, -length, 0], "components": [
                 {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.8},
                 shape("Circle", radius=0.8, fillColor="#d62828", outlineColor="#370617",
                       outlineWidth=0.08, sortingOrder=3)]}]}]}


def swing(x, y, i, length=7.5):
    """A hammer sweeping 110 degrees either way, 12 s a cycle, from the start of the run."""
    return {"name": f"Swing{i}", "position": [x, y + length + 1.2, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "kinematic"}, {"type": "SwingSideways"}],
        "children": [
            {"name": "Arm", "position": [0, -length / 2, 0], "components": [
                shape("Rectangle", size=[0.2, length], fillColor="#6c757d", sortingOrder=2)]},
            {"name": "Head", "layer": HAZARD, "position": [0, -length, 0], "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [1.6, 1.2]},
                shape("Rectangle", size=[1.6, 1.2], fillColor="#9d0208",
                      outlineColor="#370617", outlineWidth=0.08, sortingOrder=3)]}]}


def roller(x, y, i, radius=1.0, torque=6.0):
    """A log on a fixed axle across a trough, its top level with the road: once started it
    spins one way or the other and throws a car that crosses it forward or back."""
    return {"name": f"Roller{i}", "position": [x, y, 0], "components": [
        {"type": "Rigidbody2D", "mass": 40, "angularDamping": 1.5},
        {"type": "CircleCollider2D", "radius": radius, "friction": 0.9},
        # No wheel body named: the axle is pinned to the world where the log stands, rigid,
        # and the log turns on it.
        {"type": "WheelJoint2D", "connectedAnchor": [round(x, 3), round(y, 3)],
         "suspension": {"frequency": 0, "dampingRatio": 1, "angle": 90}},
        {"type": "Roller", "torqueVal": torque},
        shape("Circle", radius=radius, fillColor="#99582a", outlineColor="#432818",
              outlineWidth=0.1, sortingOrder=3)],
        "children": [{"name": "Mark", "components": [
            shape("Line", points=[[-radius * 0.8, 0], [radius * 0.8, 0]],
                  outlineColor="#432818", outlineWidth=0.12, sortingOrder=4)]},
            {"name": "Mark2", "components": [
                shape("Line", points=[[0, -radius * 0.8], [0, radius * 0.8]],
                      outlineColor="#432818", outlineWidth=0.12, sortingOrder=4)]}]}


def spinner(x, y, i, speed=1.2):
    """A rotating spiked bar high over a jump: only a jump that is too high meets it."""
    return {"name": f"Spinner{i}", "position": [x, y, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "kinematic"},
        {"type": "Rotator", "rotationSpeed": speed, "Axis": [0, 0, 1]}],
        "children": [{"name": "Bar", "layer": HAZARD, "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [5, 0.5]},
            shape("Rectangle", size=[5, 0.5], fillColor="#d62828", outlineColor="#370617",
                  outlineWidth=0.06, sortingOrder=3)]}]}


def bridge(x0, x1, y, i, duration, fit=False):
    """Planks over a pit; with a duration they fall away that long into the run (after the
    intro card, or at once in a continued run). Fitted planks are ground a car may wait on: a
    continued run with fewer seconds left brings them forward so they still fall before its end."""
    fall = []
    if duration:
        fall = [{"type": "AutoDestroy", "duration": duration, "fromRunStart": True}]
        if fit:
            fall[0]["fitToSecondsLeft"] = True
    return {"name": f"Bridge{i}", "position": [(x0 + x1) / 2, y - 0.15, 0], "components": [
        {"type": "BoxCollider2D", "size": [x1 - x0 + 0.6, 0.3], "friction": 0.8}] + fall + [
        shape("Rectangle", size=[x1 - x0 + 0.6, 0.3], fillColor="#b08968",
              outlineColor="#7f5539", outlineWidth=0.06, sortingOrder=3)]}


def balloon(x, y, i, duration):
    return {"name": f"Balloon{i}", "layer": IGNORED, "position": [x, y, 0.5], "components": [
        {"type": "AutoDestroy", "duration": duration},
        {"type": "ScaleTween"},
        shape("Circle", radius=0.6, fillColor="#ff006e", sortingOrder=2)]}


# The vehicles stand at y = 2 (the session's start positions) with their wheels 0.8 below:
# the road at the start is put there, so they rest on it from the first frame of the intro.
START_ROAD_Y = 2 - 0.8


def ceiling(x0, x1, y, i):
    """Spikes hanging from a beam over a jump: a car that comes too fast flies into them."""
    n = max(1, int((x1 - x0) / 0.8))
    w = (x1 - x0) / n
    pts = [[x0, y]]
    for k in range(n):
        a = x0 + k * w
        pts += [[a + w / 2, y - 1.2], [a + w, y]]
    return {"name": f"Ceiling{i}", "layer": HAZARD, "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "offset": [(x0 + x1) / 2, y - 0.4],
         "size": [x1 - x0, 0.8]},
        shape("Polygon", points=pts, fillColor="#d62828", outlineColor="#6a040f",
              outlineWidth=0.05, sortingOrder=3)],
        "children": [{"name": "Beam", "components": [
            shape("Rectangle", size=[x1 - x0 + 0.6, 0.5], fillColor="#343a40", sortingOrder=2)],
            "position": [(x0 + x1) / 2, y + 0.25, 0]}]}


def crumble(c, length, first, gap):
    """Planks over a spike pit that fall one after another from the start outwards, `first`
    seconds into the run and then every `gap` seconds: a car that waits goes down with them."""
    x, y = c.end
    pieces = max(1, int(round(length / 8)))
    c.pit(length, 3.0)
    width = length / pieces
    for k in range(pieces):
        a = x + k * width
        c.objects.append(bridge(a, a + width, y, len(c.objects), round(first + k * gap, 2),
                                fit=True))


def gate(c, run, height, gap, ceiling_height):
    """A kicker, a spike pit and a landing, with spikes hanging over the jump: too slow falls
    in, too fast flies into the spikes."""
    x, y = c.end
    c.curve_to(x + run, y + height, step=0.5)
    lx, ly = c.end
    c.line_to(lx + 0.5, ly - 2.5, step=0.5)
    c.line_to(lx + gap - 0.5, ly - 2.5, step=2)
    c.objects.append(spike_strip(lx + 0.5, lx + gap - 0.5, ly - 2.5))
    c.line_to(lx + gap, ly - 0.3, step=0.5)
    c.curve_to(lx + gap + 12, y, step=1)
    c.objects.append(ceiling(lx - 1, lx + gap + 4, ly + ceiling_height, len(c.objects)))
    c.jumps.append((x - 10, lx + gap + 4))


def launch(c, radius, angle, gap, drop):
    """A ramp that bends up into a steep lip, a spike pit and a landing lower down: the bend
    sets the car turning nose-up, and a car that does not lean forward in the air goes on
    turning and lands on its roof."""
    x, y = c.end
    steps = max(4, int(radius * math.radians(angle) / 0.4))
    for k in range(1, steps + 1):
        a = math.radians(angle) * k / steps
        c.points.append((x + radius * math.sin(a), y + radius * (1 - math.cos(a))))
    lx, ly = c.end
    c.line_to(lx + 0.4, ly - 3.0, step=0.4)
    c.line_to(lx + gap - 0.5, ly - 3.0, step=2)
    c.objects.append(spike_strip(lx + 0.5, lx + gap - 0.8, ly - 3.0))
    c.line_to(lx + gap, ly - drop, step=0.5)
    c.curve_to(lx + gap + 14, y, step=1)


def cliff(c, length, height, shelf, gap, ceiling_height):
    """A long steep drop, a short shelf and a lip that throws the car up over a spike pit,
    under hanging spikes: coasting down the drop keeps the speed up, so a car that does not
    brake on the way down flies into the hanging spikes, and one that stops falls short."""
    x, y = c.end
    c.curve_to(x + length, y - height, step=0.75)
    c.flat(shelf)
    x, y = c.end
    radius, angle = 8.0, math.radians(22)
    for k in range(1, 9):
        a = angle * k / 8
        c.points.append((x + radius * math.sin(a), y + radius * (1 - math.cos(a))))
    lx, ly = c.end
    c.line_to(lx + 0.4, ly - 2.5, step=0.4)
    c.line_to(lx + gap - 0.5, ly - 2.5, step=2)
    c.objects.append(spike_strip(lx + 0.5, lx + gap - 0.5, ly - 2.5))
    c.line_to(lx + gap, ly - 0.3, step=0.5)
    c.curve_to(lx + gap + 12, y, step=1)
    c.objects.append(ceiling(lx, lx + gap + 8, ly + ceiling_height, len(c.objects)))


def brow(c, run, height, shelf, over, clearance):
    """A climb to a flat top that ends in a sharp brow over a straight slope down, with spikes
    hanging over the slope a little higher than a car: a car that comes over the brow slowly
    follows the road down under them, one that comes fast flies off the brow into them. Braking
    for it is forgiving: too slow is never fatal here, and the top gives room to brake on."""
    x, y = c.end
    c.curve_to(x + run, y + height, step=0.75)
    c.line_to(c.end[0] + shelf, c.end[1], step=1)
    bx, by = c.end
    c.line_to(bx + over, by - height, step=0.75)
    # The spikes follow the slope, `clearance` over the road, from just past the brow.
    pts = [(px, py) for px, py in c.points if bx + 1.0 <= px <= bx + over - 1.0]
    c.objects.append(hanging(pts, clearance, len(c.objects)))
    c.curve_to(c.end[0] + 8, c.end[1] - 0.3, step=1)


def hanging(road, clearance, i):
    """Spikes pointing down, `clearance` over the road points given, hung from a beam: one
    sensor box a stretch of road, so they follow the slope."""
    top = [[round(x, 3), round(y + clearance + 1.0, 3)] for x, y in road]
    under = []
    for (xa, ya), (xb, yb) in zip(road, road[1:]):
        under += [[round(xa, 3), round(ya + clearance + 0.5, 3)],
                  [round((xa + xb) / 2, 3), round((ya + yb) / 2 + clearance, 3)]]
    under.append([round(road[-1][0], 3), round(road[-1][1] + clearance + 0.5, 3)])
    teeth = [{"name": f"Teeth{k}", "layer": HAZARD, "components": [
        {"type": "BoxCollider2D", "isTrigger": True,
         "offset": [round((xa + xb) / 2, 3), round((ya + yb) / 2 + clearance + 0.4, 3)],
         "size": [round(xb - xa + 0.05, 3), 0.8]}]}
        for k, ((xa, ya), (xb, yb)) in enumerate(zip(road, road[1:]))]
    beam = [[x, round(y + 0.5, 3)] for x, y in top] + top[::-1]
    return {"name": f"Hanging{i}", "layer": HAZARD, "components": [
        shape("Polygon", points=top + under[::-1], fillColor="#d62828", outlineColor="#6a040f",
              outlineWidth=0.05, sortingOrder=3)], "children": teeth + [
        {"name": "Beam", "components": [
            shape("Polygon", points=beam, fillColor="#343a40", sortingOrder=2)]}]}


def ledge(c, height, at, clearance, landing):
    """A sheer step down onto lower ground, with a spiked block hanging over the ground below
    from high over the edge to `clearance` over the road, `at` past the edge: a car that goes
    off the edge fast flies into it, and one that comes slowly enough to land short of it tips
    over the edge nose first and lands on its roof unless it leans back while it falls."""
    x, y = c.end
    c.line_to(x + 0.05, y - height, step=height)
    c.flat(landing)
    c.objects.append(curtain(x + at, x + at + 1.5, y - height + clearance, y + 3.0,
                             len(c.objects)))


def curtain(x0, x1, bottom, top, i):
    """A spiked block hanging from a beam, teeth down: it reaches from `top` down to `bottom`,
    the teeth's points, and whatever meets it is hit."""
    n = max(1, int((x1 - x0) / 0.5))
    w = (x1 - x0) / n
    base = bottom + 0.6
    pts = [[x0, top], [x0, base]]
    for k in range(n):
        pts += [[round(x0 + k * w + w / 2, 3), round(bottom, 3)], [round(x0 + (k + 1) * w, 3), base]]
    pts.append([x1, top])
    return {"name": f"Curtain{i}", "layer": HAZARD, "components": [
        {"type": "BoxCollider2D", "isTrigger": True,
         "offset": [round((x0 + x1) / 2, 3), round((bottom + 0.3 + top) / 2, 3)],
         "size": [round(x1 - x0, 3), round(top - bottom - 0.3, 3)]},
        shape("Polygon", points=pts, fillColor="#d62828", outlineColor="#6a040f",
              outlineWidth=0.05, sortingOrder=3)],
        "children": [{"name": "Beam", "components": [
            shape("Rectangle", size=[x1 - x0 + 0.6, 0.5], fillColor="#343a40", sortingOrder=2)],
            "position": [(x0 + x1) / 2, top + 0.25, 0]}]}


def build(n, plan, y0=None):
    # The road starts level with the start, where the vehicles stand (on planks from level 2).
    c = Course(y0=START_ROAD_Y if y0 is None else y0)
    # Flat where the vehicles stand: the player at 0 (or -3) and the rival at 3.
    if plan.get("crumble"):
        # The planks start at the start wall, so backing up to it is no refuge: the ground
        # under the start goes too, a few planks after the first.
        length, first, gap = plan["crumble"]
        crumble(c, length + 7 - c.end[0], first, gap)
    else:
        c.line_to(7, c.end[1], step=3)
    for piece in plan["course"]:
        kind, *args = piece
        if kind == "flat":
            c.flat(*args)
        elif kind == "hills":
            c.hills(*args)
        elif kind == "rise":
            c.rise(*args)
        elif kind == "pit":
            c.pit(*args)
        elif kind == "kicker":
            c.kicker(*args)
        elif kind == "drop":
            c.drop(*args)
        elif kind == "gate":
            gate(c, *args)
        elif kind == "launch":
            launch(c, *args)
        elif kind == "cliff":
            cliff(c, *args)
        elif kind == "brow":
            brow(c, *args)
        elif kind == "ledge":
            ledge(c, *args)
        elif kind == "jump":
            # a kicker, a spike pit, and a landing a little lower than the lip
            length, height, gap = args
            c.kicker(length, height)
            x, y = c.end
            c.line_to(x + 0.6, y - height - 2.2, step=0.6)
            c.line_to(x + gap - 2, y - height - 2.2, step=3)
            c.objects.append(spike_strip(x + 0.6, x + gap - 2, y - height - 2.2))
            c.line_to(x + gap, y - height * 0.6, step=0.5)
            c.curve_to(x + gap + 10, y - height)
        elif kind == "bridge":
            width, depth, duration = args
            x, y = c.end
            c.pit(width, depth)
            c.objects.append(bridge(x, x + width, y, len(c.objects), duration))
        elif kind == "trough":
            # a steep-sided trough over which a log spins, its top level with the road
            x, y = c.end
            c.line_to(x + 0.6, y - 2.0, step=0.3)
            c.line_to(x + 2.8, y - 2.0, step=1.0)
            c.line_to(x + 3.4, y, step=0.3)
            c.objects.append(roller(x + 1.7, y - 0.9, len(c.objects), radius=0.9))
            c.jumps.append((x - 4, x + 5))
        elif kind == "pendulum":
            x, y = c.end
            c.flat(args[0])
            c.objects.append(pendulum(x + args[0] / 2, y, len(c.objects), *args[1:]))
        elif kind == "swing":
            x, y = c.end
            c.flat(args[0])
            c.objects.append(swing(x + args[0] / 2, y, len(c.objects)))
        elif kind == "spinner":
            x, y = c.end
            c.objects.append(spinner(x + args[0], y + args[1], len(c.objects)))
        else:
            raise ValueError(kind)
    # The finish line, then room to stop before the end wall.
    c.flat(10)
    finish_x = c.end[0]
    c.flat(40)
    x_end, y_end = c.end
    c.line_to(x_end + 10, y_end + 0.0, step=5)
    pts = [[round(x, 3), round(y, 3)] for x, y in c.points]
    ground = [[pts[0][0] - 200, pts[0][1]]] + pts + [[pts[-1][0] + 200, pts[-1][1]]]
    pal = (n - 1) % 3
    children = [
        {"name": "Terrain", "components": [
            {"type": "EdgeCollider2D", "points": pts, "friction": 0.9},
            shape("Ground", points=ground, fillColor=SOIL[pal], outlineColor=GRASS[pal],
                  outlineWidth=0.35, sortingOrder=1)]},
        wall("StartWall", c.points[0][0], c.points[0][1]),
        wall("EndWall", c.end[0] - 1, c.end[1]),
    ]
    if plan["mode"] == 1:
        # The rival's guide follows the road, so the rival eases off where the road rises
        # ahead, but at a jump it runs deep enough under the road that the kicker does not show
        # in its look ahead, so it keeps its pace and clears the gap. It ends in a wall short
        # of the finish: seeing it, the rival slows to a crawl, and it brakes to a halt where
        # its guide runs out.
        guide = [[x, round(y - guide_depth(x, c.jumps), 3)] for x, y in pts
                 if x <= finish_x - 12]
        gx, gy = guide[-1]
        guide += [[gx + 0.01, gy + 12]]
        children.append({"name": "Guide", "layer": GUIDE, "components": [
            {"type": "EdgeCollider2D", "points": guide}]})
    children.append(finish(finish_x, c.y_at(finish_x)))
    for i, tx in enumerate(range(-30, int(c.end[0]) - 20, 37)):
        children.append(tree(tx + 5, c.y_at(tx + 5) - 0.2, 3.0 + (i % 3) * 0.8, i))
    for i, wx in enumerate(plan.get("windmills", [])):
        children.append(windmill(wx, c.y_at(wx) - 1, i))
    for i, (bx, by, d) in enumerate(plan.get("balloons", [])):
        children.append(balloon(bx, c.y_at(bx) + by, i, d))
    children += c.objects
    root = {"name": f"Level{n:02d}", "active": False, "children": children}
    if n > 1:
        # Past the first, gentle level the ground gives way under a car that stands still.
        still, warning = STANDING_GIVES_WAY
        root["components"] = [{"type": "CrumblingGround", "stillSeconds": still,
                               "warningSeconds": warning}]
    doc = {"version": 1, "object": root}
    return doc, c


# A car that stands still (less than a metre of headway) this many seconds sees the ground
# under it crack, and it gives way that many seconds later: (stand, warning). Longer than any
# shipped solution stands, waiting for a pendulum included, even under a person's timing.
STANDING_GIVES_WAY = (8, 2)
# mode 0 Classic, 1 challenge. crumble: (length, first fall s into the run, s between falls).
# pace: the rival's top speed (m/s) in a challenge. A gate: (run-up, lip height, gap, height
# of the hanging spikes over the lip); a drop before it brings every vehicle in too fast.
CRUMBLE = (110, 12, 0.6)
GATE = ("gate", 8, 1.6, 5, 3.0)
STEEP_GATE = ("gate", 7, 1.8, 5.5, 3.1)
# A gate with a wider window of speeds: the gap a little narrower and the hanging spikes a little
# higher, for the last gate of a level whose fast vehicles come off a drop under full power.
WIDE_GATE = ("gate", 8, 1.6, 4.5, 3.3)
# Between the two: the narrower gap and the spikes only a little higher, so that easing off
# instead of braking still flies into them.
SHORT_GATE = ("gate", 8, 1.6, 4.5, 3.15)
# The steep gate widened the same way, for a steep gate that the fast vehicles reach off a
# long drop: its window of speeds was narrower than a person's timing.
WIDE_STEEP_GATE = ("gate", 7, 1.8, 5.0, 3.4)
# Wider still, the hanging spikes higher again: for the last gate of a late level, where the top
# vehicle comes down its drop fast enough that braking on it leaves too narrow a window.
TALL_GATE = ("gate", 8, 1.6, 4.5, 3.5)
# The widened steep gate with its spikes higher still: for a steep gate that the top vehicle
# reaches off its hills and a drop at full power, so that a short brake takes it through still
# moving; a stop there leaves it tenths early or late at the timed hazards after the gate.
HIGH_STEEP_GATE = ("gate", 7, 1.8, 5.0, 3.7)
# The same high spikes over the steep gate's own gap: where the narrower gap lets the middle
# vehicle through the rest of the level by easing off instead of braking.
TALL_STEEP_GATE = ("gate", 7, 1.8, 5.5, 3.7)
# Higher than that, for a gate that the top vehicle reaches flying off the end of a bridge onto a
# drop: braking on the bridge and coasting down the drop take it through still moving, where a
# brake in the air slows each run by a different amount.
BRIDGE_GATE = ("gate", 8, 1.6, 4.5, 4.1)
# A cliff: (drop length, drop height, shelf, gap, height of the hanging spikes over the lip);
# a launch: (radius of the bend, angle of the lip in degrees, gap, landing below the lip).
CLIFF = ("cliff", 22, 12, 4, 4, 3.05)
LAUNCH = ("launch", 3, 65, 10, 2.0)
# A brow: (climb, its height, the flat top, the slope down, the spikes' height over the slope);
# a ledge: (its height, how far past the edge the spiked block hangs, its clearance over the
# road below, the road below). A brow asks for the brake, and a ledge for the lean back at a
# speed that lets the car land short of the block, which every vehicle reaches the same way,
# by letting the throttle go.
BROW = ("brow", 30, 3, 10, 8, 2.9)
LEDGE = ("ledge", 8, 12, 2.4, 20)
LEVELS = [
    dict(duration=30, mode=0, windmills=[40], course=[
        ("flat", 30), ("hills", 3, 1.5, 30), ("flat", 30), ("bridge", 12, 2.5, 0), ("flat", 30),
        ("hills", 2, 2.0, 36), ("flat", 60)]),
    dict(duration=35, mode=0, windmills=[60], crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 3, 2.0, 30), ("trough",), ("flat", 40), ("hills", 2, 2.5, 34),
        ("flat", 60)]),
    dict(duration=40, mode=1, pace=8, crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 2, 2.5, 32), ("pendulum", 14), ("flat", 30),
        ("hills", 3, 2.0, 28), ("flat", 80)]),
    dict(duration=40, mode=0, balloons=[(70, 6, 20), (150, 7, 30)], crumble=CRUMBLE,
         course=[("flat", 20), ("bridge", 14, 2.5, 22), ("flat", 30), ("hills", 3, 2.5, 30),
                 ("trough",), ("flat", 80)]),
    dict(duration=45, mode=0, crumble=CRUMBLE, coast=True, asks=("brake", "lean"), course=[
        ("flat", 50), LEDGE, ("flat", 20), BROW, ("flat", 30), ("hills", 2, 3.0, 36),
        ("flat", 60)]),
    dict(duration=45, mode=1, pace=8.5, windmills=[90, 200], crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 2, 3.0, 32), ("pendulum", 14), ("flat", 20), ("drop", 20, 3),
        WIDE_GATE, ("flat", 30), ("trough",), ("flat", 60)]),
    dict(duration=50, mode=0, crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 3, 3.5, 34), ("drop", 20, 3), SHORT_GATE, ("flat", 20),
        ("bridge", 16, 3.0, 30), ("flat", 30), ("swing", 12), ("flat", 60)]),
    dict(duration=50, mode=0, windmills=[150], crumble=CRUMBLE, course=[
        ("flat", 20), ("rise", 30, 4), ("flat", 20), ("drop", 25, 5), STEEP_GATE,
        ("flat", 20), ("pendulum", 14, 6.5, 2.4), ("flat", 20), ("drop", 20, 3), WIDE_GATE,
        ("flat", 60)]),
    dict(duration=55, mode=1, pace=9, crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 3, 3.5, 34), ("swing", 12), ("flat", 20), ("drop", 20, 3), WIDE_GATE,
        ("flat", 20), ("trough",), ("hills", 3, 3.0, 30), ("flat", 60)]),
    dict(duration=55, mode=0, balloons=[(120, 8, 35)], crumble=CRUMBLE, coast=True, course=[
        ("flat", 20), ("drop", 25, 4), WIDE_GATE, ("flat", 20), ("pendulum", 14), ("trough",),
        ("flat", 30), ("bridge", 16, 3.0, 40), ("hills", 3, 4.0, 36), ("drop", 20, 3), GATE,
        ("flat", 60)]),
    dict(duration=60, mode=0, windmills=[100, 260], crumble=CRUMBLE, coast=True, course=[
        ("flat", 20), ("hills", 4, 4.0, 34), ("swing", 12), ("flat", 20), ("drop", 20, 3), WIDE_GATE,
        ("flat", 20), ("pendulum", 14, 6.5, 2.6), ("flat", 20), ("drop", 25, 4), WIDE_STEEP_GATE,
        ("flat", 60)]),
    dict(duration=60, mode=1, pace=9, crumble=CRUMBLE, course=[
        ("flat", 20), ("pendulum", 14), ("flat", 20), ("drop", 20, 3), WIDE_GATE, ("flat", 20),
        ("trough",), ("flat", 20), ("swing", 12), ("hills", 3, 4.0, 32), ("flat", 60)]),
    dict(duration=60, mode=0, crumble=CRUMBLE, course=[
        ("flat", 20), ("rise", 40, 6), ("drop", 30, 6), WIDE_STEEP_GATE, ("flat", 20),
        ("pendulum", 14, 6.5, 2.2), ("pendulum", 14, 6.5, 2.8), ("flat", 20),
        # A long, gentle last drop: a fast car that flies off its top lands on the slope, not
        # at the foot of the gate, and brakes from there to the lip.
        ("drop", 33, 3), GATE, ("flat", 60)]),
    dict(duration=65, mode=0, windmills=[120], crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 3, 4.5, 36), ("drop", 20, 3), GATE, ("flat", 20), ("swing", 12),
        ("flat", 20), ("bridge", 18, 3.0, 45), ("flat", 20),
        # A long, gentle last drop: a fast car that flies off its top lands on the slope, not
        # at the foot of the gate, and brakes from there to the lip.
        ("drop", 38, 4), WIDE_STEEP_GATE, ("flat", 60)]),
    dict(duration=65, mode=1, pace=9.5, crumble=CRUMBLE, coast=True, course=[
        ("flat", 20), ("hills", 4, 4.0, 34), ("pendulum", 14, 6.5, 2.4), ("flat", 20),
        ("drop", 20, 3), WIDE_GATE, ("flat", 20), ("trough",), ("flat", 20), ("swing", 12),
        ("drop", 20, 3), TALL_GATE, ("flat", 60)]),
    dict(duration=65, mode=0, balloons=[(200, 8, 40)], crumble=CRUMBLE, coast=True, course=[
        ("flat", 20), ("rise", 40, 7), ("drop", 30, 7), WIDE_STEEP_GATE, ("flat", 20), ("trough",),
        ("hills", 3, 4.5, 34), ("swing", 12), ("flat", 20), ("drop", 20, 3), WIDE_GATE,
        ("pendulum", 14, 6.5, 2.6), ("flat", 60)]),
    dict(duration=70, mode=0, windmills=[80, 300], crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 5, 4.5, 34), ("drop", 25, 4), HIGH_STEEP_GATE,
        ("flat", 20), ("pendulum", 14, 6.5, 2.4), ("swing", 12), ("flat", 20),
        ("bridge", 18, 3.0, 50), ("drop", 20, 3), TALL_GATE, ("flat", 20), ("trough",),
        ("flat", 60)]),
    dict(duration=70, mode=1, pace=9.5, crumble=CRUMBLE, coast=True, course=[
        ("flat", 20), ("hills", 4, 4.5, 34), ("swing", 12), ("flat", 20), ("drop", 25, 4),
        GATE, ("flat", 20), ("pendulum", 14, 6.5, 2.6), ("trough",), ("hills", 3, 4.5, 32),
        ("drop", 20, 3), GATE, ("flat", 60)]),
    dict(duration=75, mode=0, crumble=CRUMBLE, course=[
        ("flat", 20), ("rise", 40, 8), ("drop", 30, 8), WIDE_STEEP_GATE, ("flat", 20),
        ("pendulum", 14, 6.5, 2.2), ("pendulum", 14, 6.5, 2.9), ("flat", 20), ("swing", 12),
        ("hills", 4, 5.0, 36), ("drop", 25, 4), WIDE_STEEP_GATE, ("trough",), ("flat", 60)]),
    dict(duration=75, mode=0, windmills=[150, 350], crumble=CRUMBLE, course=[
        ("flat", 20), ("hills", 5, 5.0, 36), ("drop", 25, 4), TALL_STEEP_GATE, ("flat", 20),
        ("swing", 12), ("flat", 10), ("swing", 12), ("pendulum", 14, 6.5, 2.6), ("flat", 20),
        ("bridge", 20, 3.0, 55), ("drop", 20, 3), BRIDGE_GATE, ("flat", 20), ("trough",),
        ("drop", 30, 6), HIGH_STEEP_GATE, ("flat", 60)]),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, plan in enumerate(LEVELS, start=1):
        doc, course = build(n, plan)
        with open(os.path.join(OUT, f"level{n:02d}.json"), "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
    table = {"durations": [l["duration"] for l in LEVELS], "modes": [l["mode"] for l in LEVELS]}
    print(json.dumps(table))


if __name__ == "__main__":
    main()
