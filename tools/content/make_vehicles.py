#!/usr/bin/env python3
"""Writes the vehicle templates in assets/vehicles/ from one table.

Handling follows the garage ratings: speed sets the drive force, handling the mass, the
tyres' grip and the lean torque, suspension the wheel joints' spring and damping. Run from
the repository root: python3 tools/content/make_vehicles.py
"""
import json
import math
import os

OUT = "assets/vehicles"
# Vehicles pass through one another (the session sets the layer matrix), so a racing
# opponent never rams the player.
VEHICLE_LAYER = 8

# name, file, speed, handling, suspension, body colour, trim colour, shape
PLAYERS = [
    ("RACER", "racer", 0.5, 0.5, 0.3, "#e63946", "#1d3557", "coupe"),
    ("BOLT", "bolt", 0.6, 0.6, 0.3, "#f4a261", "#264653", "coupe"),
    ("DEVIL", "devil", 0.7, 0.7, 0.3, "#9d0208", "#111111", "wedge"),
    ("BRIMSTONE", "brimstone", 0.75, 0.75, 0.6, "#6a040f", "#ffba08", "truck"),
    ("FURIOSA", "furiosa", 0.75, 0.75, 0.7, "#8d99ae", "#2b2d42", "truck"),
    ("BLINK", "blink", 0.8, 0.8, 0.75, "#48cae4", "#023e8a", "wedge"),
    ("FIREBRAND", "firebrand", 0.85, 0.8, 0.8, "#ff6d00", "#3c1518", "coupe"),
    ("DRAKE", "drake", 0.8, 0.8, 0.7, "#2d6a4f", "#d8f3dc", "truck"),
    ("BRUNO", "bruno", 0.9, 0.85, 0.7, "#7f5539", "#ede0d4", "buggy"),
    ("MISTER FANTASTIC", "mister_fantastic", 1.0, 0.9, 0.75, "#4361ee", "#f72585", "buggy"),
    ("HIGH FIDELITY", "high_fidelity", 1.0, 0.95, 0.8, "#ffffff", "#7209b7", "wedge"),
    ("KANE", "kane", 1.0, 1.0, 0.85, "#212529", "#e9c46a", "truck"),
    ("RAMBO", "rambo", 1.0, 1.0, 0.85, "#606c38", "#283618", "buggy"),
]

OPPONENTS = [
    ("RIVAL RED", "opponent_red", 9.0, 3.0, "#c1121f", "#fdf0d5", "coupe"),
    ("RIVAL BLUE", "opponent_blue", 10.0, 3.5, "#003049", "#fcbf49", "buggy"),
]

SHAPES = {
    # outline of the body (collider and drawing), the cabin window, the wheel x positions,
    # the wheel radius and the wheels' height under the body's centre
    "coupe": dict(body=[(-1.5, -0.25), (1.5, -0.25), (1.55, 0.1), (0.7, 0.3), (0.25, 0.7),
                        (-0.85, 0.7), (-1.5, 0.3)],
                  window=[(-0.7, 0.32), (0.15, 0.32), (0.15, 0.6), (-0.6, 0.6)],
                  wheels=(-1.05, 1.05), radius=0.45, drop=-0.35),
    "wedge": dict(body=[(-1.5, -0.2), (1.6, -0.2), (1.6, 0.0), (-0.2, 0.6), (-1.4, 0.55),
                        (-1.55, 0.2)],
                  window=[(-0.9, 0.3), (0.1, 0.3), (-0.3, 0.48), (-0.85, 0.47)],
                  wheels=(-1.05, 1.1), radius=0.45, drop=-0.35),
    "truck": dict(body=[(-1.6, -0.3), (1.6, -0.3), (1.6, 0.35), (0.9, 0.4), (0.6, 0.95),
                        (-0.3, 0.95), (-0.35, 0.35), (-1.6, 0.35)],
                  window=[(-0.15, 0.45), (0.55, 0.45), (0.45, 0.82), (-0.15, 0.82)],
                  wheels=(-1.1, 1.1), radius=0.52, drop=-0.28),
    "buggy": dict(body=[(-1.4, -0.15), (1.45, -0.15), (1.5, 0.15), (0.5, 0.3), (0.1, 0.75),
                        (-0.8, 0.75), (-1.4, 0.25)],
                  window=[(-0.65, 0.35), (0.05, 0.35), (-0.05, 0.62), (-0.6, 0.62)],
                  wheels=(-1.15, 1.15), radius=0.55, drop=-0.25),
}
# Every shape's wheels reach this far below the body's centre (drop - radius), so a vehicle
# placed at the start stands on the road whatever its shape.
WHEEL_REACH = 0.8


LOOKS = "vehicles/looks"


def wheel_look(radius, trim):
    """A tyre with a hub and three spokes: the game's wheels and the garage's draw this."""
    spokes = []
    for i in range(3):
        a = math.pi * i / 3
        dx, dy = math.cos(a) * radius * 0.75, math.sin(a) * radius * 0.75
        spokes.append({"name": f"Spoke{i}", "components": [
            {"type": "ShapeRenderer", "kind": "Line", "points": [[-dx, -dy], [dx, dy]],
             "outlineColor": "#d9d9d9", "outlineWidth": 0.06, "sortingOrder": 12}]})
    return {"version": 1, "object": {"name": "Tyre", "components": [
        {"type": "ShapeRenderer", "kind": "Circle", "radius": radius, "fillColor": "#1b1b1b",
         "outlineColor": "#3a3a3a", "outlineWidth": 0.05, "sortingOrder": 10}],
        "children": [{"name": "Hub", "components": [
            {"type": "ShapeRenderer", "kind": "Circle", "radius": radius * 0.45,
             "fillColor": trim, "sortingOrder": 11}]}] + spokes}}


def body_look(shape, colour, trim):
    """The body and its window: the game's vehicle and the garage's draw this."""
    return {"version": 1, "object": {"name": "Body", "components": [
        {"type": "ShapeRenderer", "kind": "Polygon", "points": [list(p) for p in shape["body"]],
         "fillColor": colour, "outlineColor": trim, "outlineWidth": 0.06, "sortingOrder": 8}],
        "children": [{"name": "Window", "components": [
            {"type": "ShapeRenderer", "kind": "Polygon",
             "points": [list(p) for p in shape["window"]], "fillColor": "#bde0fe",
             "outlineColor": trim, "outlineWidth": 0.04, "sortingOrder": 9}]}]}}


def look_paths(file):
    return f"{LOOKS}/{file}.json", f"{LOOKS}/{file}-wheel.json"


def wheel(name, x, y, radius, grip, look, active=True):
    obj = {
        "name": name, "position": [x, y, 0],
        "components": [
            {"type": "Rigidbody2D", "mass": 1.5, "angularDamping": 0.05},
            {"type": "CircleCollider2D", "radius": radius, "friction": grip, "density": 1},
        ],
        "children": [{"prefab": look}],
    }
    if not active:
        obj["active"] = False
    return obj


def dummy_wheels(shape, look):
    kids = []
    for label, x in (("Back", shape["wheels"][0]), ("Front", shape["wheels"][1])):
        kids.append({"name": label, "position": [x, shape["drop"], 0],
                     "children": [{"prefab": look}]})
    return {"name": "DummyWheels", "active": False, "children": kids}


def effects(shape):
    back_x = shape["wheels"][0]
    bottom = shape["drop"] - shape["radius"]
    tail_x = min(p[0] for p in shape["body"])
    return [
        {"name": "Dust", "position": [back_x - 0.3, bottom + 0.1, 0.05], "components": [
            {"type": "ParticleSystem", "rateOverTime": 0, "startLifetime": 0.8,
             "startSpeed": 2.5, "startSize": 0.35, "endSize": 1.1,
             "startColor": "#c8a77acc", "endColor": "#c8a77a00", "direction": [-1, 0.6],
             "spreadAngle": 25, "gravityModifier": 0.1, "drag": 1.5, "sortingOrder": 5}]},
        {"name": "Fire1", "active": False, "position": [tail_x, 0.0, 0], "components": [
            {"type": "ParticleSystem", "rateOverTime": 40, "startLifetime": 0.3,
             "startSpeed": 4, "startSize": 0.25, "endSize": 0.05, "startColor": "#ffd166",
             "endColor": "#ef476f00", "direction": [-1, 0], "spreadAngle": 10,
             "sortingOrder": 6}]},
        {"name": "Fire2", "active": False, "position": [tail_x, 0.15, 0], "components": [
            {"type": "ParticleSystem", "rateOverTime": 30, "startLifetime": 0.25,
             "startSpeed": 3.5, "startSize": 0.2, "endSize": 0.05, "startColor": "#ffb703",
             "endColor": "#fb850000", "direction": [-1, 0.1], "spreadAngle": 12,
             "sortingOrder": 6}]},
    ]


def vehicle(name, file, shape_name, controller, body_mass, grip, frequency, damping,
            with_checker):
    shape = SHAPES[shape_name]
    back_x, front_x = shape["wheels"]
    r, drop = shape["radius"], shape["drop"]
    body = [list(p) for p in shape["body"]]
    body_file, wheel_file = look_paths(file)
    components = [
        {"type": "Rigidbody2D", "mass": body_mass, "angularDamping": 0.4},
        {"type": "PolygonCollider2D", "points": body, "friction": 0.3, "density": 1},
    ]
    for x, wheel_name in ((back_x, "BackWheel"), (front_x, "FrontWheel")):
        components.append({
            "type": "WheelJoint2D", "connectedBody": "./" + wheel_name, "anchor": [x, drop],
            "connectedAnchor": [0, 0],
            "suspension": {"frequency": frequency, "dampingRatio": damping, "angle": 90}})
    if with_checker:
        # The hazard sensor covers the body; a wheel never trips it, the roof and sides do.
        xs = [p[0] for p in body]
        ys = [p[1] for p in body]
        components.append({"type": "BoxCollider2D", "isTrigger": True,
                           "offset": [(min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2],
                           "size": [max(xs) - min(xs) + 0.1, max(ys) - min(ys) + 0.1]})
        components.append({"type": "FailChecker", "_layer": 9})
    controller.update({
        "type": "VehicleController2D",
        "frontWheels": "./FrontWheel", "rareWheels": "./BackWheel",
        "dummyWheels": "./DummyWheels", "DustEff": "./Dust",
        "fireEff1": "./Fire1", "fireEff2": "./Fire2",
    })
    components.append(controller)
    children = [
        {"prefab": body_file, "name": "Look"},
        wheel("BackWheel", back_x, drop, r, grip, wheel_file),
        wheel("FrontWheel", front_x, drop, r, grip, wheel_file),
        dummy_wheels(shape, wheel_file),
    ] + effects(shape)
    set_layer(children)
    return {"version": 1, "object": {"name": name, "layer": VEHICLE_LAYER,
                                     "components": components, "children": children}}


def set_layer(objects):
    for o in objects:
        if "prefab" not in o:  # drawings only: their layer does not matter
            o["layer"] = VEHICLE_LAYER
        set_layer(o.get("children", []))


def showroom_car(index, file):
    """The garage's picture of a vehicle: its body and wheels from the same look files as the
    vehicle in the game, standing where the template puts its wheels."""
    shape = SHAPES[PLAYERS[index][7]]
    body_file, wheel_file = look_paths(file)
    return [{"prefab": body_file, "name": "Look"}] + [
        {"prefab": wheel_file, "name": label, "position": [x, shape["drop"], 0]}
        for label, x in (("BackWheel", shape["wheels"][0]), ("FrontWheel", shape["wheels"][1]))]


def player(index, entry):
    name, file, speed, handling, suspension, colour, trim, shape = entry
    # The garage order is the price order: a later vehicle is a little stronger and lighter
    # than an earlier one with the same ratings, so no two drive alike.
    controller = {
        "controlss": 0,
        "Acceleration": int(round(80 + 120 * speed + 3 * index)),
        "leanTorque": round(45 + 55 * handling, 1),
        "idleClip": "sounds/idle.wav",
    }
    return file, vehicle(name, file, shape, controller,
                         body_mass=round(22 - 8 * handling - 0.2 * index, 1),
                         grip=round(0.7 + 0.6 * handling, 2),
                         frequency=round(2.5 + 4 * suspension, 2),
                         damping=round(0.45 + 0.4 * suspension, 2), with_checker=True)


def opponent(entry):
    name, file, max_speed, min_speed, colour, trim, shape = entry
    controller = {"controlss": 1, "MaxSpeed": max_speed, "MinSpeed": min_speed}
    return file, vehicle(name, file, shape, controller, body_mass=16, grip=1.0,
                         frequency=4.5, damping=0.7, with_checker=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in SHAPES.items():
        assert abs(shape["radius"] - shape["drop"] - WHEEL_REACH) < 1e-9, name
    os.makedirs(os.path.join(OUT, "looks"), exist_ok=True)
    for entry in [(p[1], p[5], p[6], p[7]) for p in PLAYERS] + [(o[1], o[4], o[5], o[6])
                                                                for o in OPPONENTS]:
        file, colour, trim, shape = entry
        for path, doc in zip(look_paths(file), (body_look(SHAPES[shape], colour, trim),
                                                wheel_look(SHAPES[shape]["radius"], trim))):
            with open(os.path.join("assets", path), "w") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")
    for file, doc in [player(i, p) for i, p in enumerate(PLAYERS)] + [opponent(o) for o in OPPONENTS]:
        with open(os.path.join(OUT, file + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    print("wrote", len(PLAYERS) + len(OPPONENTS), "vehicle templates to", OUT)


if __name__ == "__main__":
    main()
