#!/usr/bin/env python3
"""Writes the game scene assets/scenes/MainGame.json: the level setup and session, the chase
camera, the scenery variants, every level, the on-screen controls, the timer, the intro card,
the completion banner and the tutorial. Run from the repository root after make_levels.py:
    python3 tools/content/make_main_game.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_levels import LEVELS  # noqa: E402
from make_vehicles import OPPONENTS, PLAYERS  # noqa: E402
from scenery import blossom, canyon, meadow  # noqa: E402

SKIES = [
    ({"name": "Noon", "top": "#3a86ff", "horizon": "#a9d6ff", "bottom": "#e0f0ff"}, "#cfe6f7"),
    ({"name": "Dusk", "top": "#2b3a67", "horizon": "#f7b267", "bottom": "#f4845f"}, "#f2b48c"),
    ({"name": "Dawn", "top": "#5e60ce", "horizon": "#ffafcc", "bottom": "#ffe5ec"}, "#f5c6d6"),
]


def write_prefab(path, obj):
    os.makedirs(os.path.dirname(os.path.join("assets", path)), exist_ok=True)
    with open(os.path.join("assets", path), "w") as f:
        json.dump({"version": 1, "object": obj}, f, separators=(",", ":"))
        f.write("\n")


def rect(anchor, pivot, size, position=(0, 0)):
    return ({"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
             "sizeDelta": size}, [position[0], position[1], 0])


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "pivot": [0.5, 0.5], "sizeDelta": [0, 0]}


def label(text, size, colour="#ffffff", name="Label", bold=True):
    return {"name": name, "components": [
        stretch(), {"type": "Text", "text": text, "fontSize": size, "color": colour, "bold": bold,
                    "raycastTarget": False}]}


def control(name, anchor, position, colour, caption, down, up, size=270):
    rt, pos = rect(anchor, anchor, [size, size], position)
    events = {"type": "PointerEvents", "onPointerDown": [{"target": "Controls", "method": down}]}
    if up:
        events["onPointerUp"] = [{"target": "Controls", "method": up}]
    return {"name": name, "position": pos, "components": [
        rt, {"type": "Image", "color": colour, "cornerRadius": size * 2 // 9}, events],
        "children": [label(caption, size * 11 // 27)]}


def main():
    n = len(LEVELS)
    objects = []
    objects.append({"name": "LevelSetup", "components": [{
        "type": "LevelHandler",
        "allLevels": [f"Level{i:02d}" for i in range(1, n + 1)],
        "challengeDurations": [l["duration"] for l in LEVELS],
        "modes": [l["mode"] for l in LEVELS],
        "opponentSpeeds": [l.get("pace", 0) for l in LEVELS],
        "isTesting": False, "testingLevel": 0,
        "bgs": ["Scenery/Meadow", "Scenery/Canyon", "Scenery/Blossom"],
        "skyboxes": [s for s, _ in SKIES],
        "_fogColors": [f for _, f in SKIES]}]})
    objects.append({"name": "Session", "components": [{
        "type": "GameManager", "levelInfo": "Hud/IntroCard",
        "levelCompleteSlide": "Hud/CompleteBanner",
        "playerRefs": [f"vehicles/{p[1]}.json" for p in PLAYERS],
        "opponentRefs": [f"vehicles/{o[1]}.json" for o in OPPONENTS]}]})
    objects.append({"name": "Main Camera", "position": [0, 3, -150], "components": [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000},
        {"type": "CamFollow2D", "offset": [2, 1.5, -150], "xAngle": 1.5},
        {"type": "AudioListener"}],
        "children": [{"name": "FinishEffects", "position": [0, 4, 20], "components": [
            {"type": "ParticleSystem", "rateOverTime": 80, "startLifetime": 2.5,
             "startSpeed": 7, "startSize": 0.3, "endSize": 0.2, "startColor": "#ffbe0b",
             "endColor": "#ff006e00", "direction": [0, 1], "spreadAngle": 60,
             "gravityModifier": 0.4, "sortingOrder": 20}]}]})
    # One scenery variant a sky: the level setup switches on the one of the sky it picks. Each
    # is a file of its own, built when switched on: a game builds the one it shows.
    variants = []
    for variant in (meadow(SKIES[0][1]), canyon(SKIES[1][1]), blossom(SKIES[2][1])):
        path = f"scenery/{variant['name'].lower()}.json"
        write_prefab(path, dict(variant, active=False))
        variants.append({"name": variant["name"], "prefab": path, "active": False,
                         "buildWhenActive": True})
    objects.append({"name": "Scenery", "children": variants})
    for i in range(1, n + 1):
        # Built when the level setup switches it on: a game builds the one level it plays.
        objects.append({"prefab": f"levels/level{i:02d}.json", "name": f"Level{i:02d}",
                        "active": False, "buildWhenActive": True})

    controls = [
        control("Accelerate", [1, 0], [-60, 60], "#2a9d8fcc", "\u25b6", "Accelerate", "AccRelease"),
        control("Brake", [1, 0], [-370, 60], "#e76f51cc", "\u25c0", "BrakePressed", "BrakeRelease"),
        control("LeanLeft", [0, 0], [60, 60], "#264653cc", "\u21ba", "LeftLeanPress", "LeftLeanRelease"),
        control("LeanRight", [0, 0], [370, 60], "#264653cc", "\u21bb", "RightLeanPress",
                "RightLeanRelease"),
        # The keyboard's Space: a flip, which also rights a car on its roof.
        control("Stunt", [1, 0], [-60, 370], "#6d597acc", "\u2605", "StuntPressed", None,
                size=170),
    ]
    fuel_rt, fuel_pos = rect([0, 1], [0, 1], [220, 40], [40, -40])
    notice_rt, notice_pos = rect([0.5, 0.5], [0.5, 0.5], [600, 90], [640, -300])
    controls.append({"name": "Fuel", "position": fuel_pos, "components": [
        fuel_rt, {"type": "Image", "color": "#00000000", "raycastTarget": False}],
        "children": [{"name": "OutOfFuel", "active": False, "position": notice_pos,
                      "components": [notice_rt, {"type": "Text", "text": "OUT OF FUEL",
                                                 "fontSize": 64, "color": "#ffd166",
                                                 "bold": True}]}]})
    stunts_rt, stunts_pos = rect([0.5, 1], [0.5, 1], [800, 80], [0, -150])
    controls.append({"name": "Stunts", "position": stunts_pos, "components": [
        stunts_rt, {"type": "Text", "text": "", "fontSize": 48, "color": "#ffffff",
                    "raycastTarget": False}]})
    objects.append({"name": "Controls", "components": [
        {"type": "Canvas", "sortingOrder": 5},
        {"type": "MobileControls", "fuelui": "Controls/Fuel", "stuntsTxt": "Controls/Stunts"}],
        "children": controls})

    timer_rt, timer_pos = rect([0.5, 1], [0.5, 1], [320, 110], [0, -30])
    card_rt, card_pos = rect([0.5, 0.5], [0.5, 0.5], [900, 220], [0, 120])
    # Narrower than the 1920-wide screen by enough that the slide-out at x = 1500 leaves no
    # edge showing beside the result page.
    banner_rt, banner_pos = rect([0.5, 0.5], [0.5, 0.5], [1000, 240], [0, 150])
    progress_rt, progress_pos = rect([0.5, 1], [0.5, 1], [600, 28], [0, -160])
    gap_rt, gap_pos = rect([0.5, 1], [0.5, 1], [620, 64], [0, -196])
    objects.append({"name": "Hud", "components": [
        {"type": "Canvas", "sortingOrder": 6},
        {"type": "CourseProgress", "bar": "Hud/Progress/Fill", "gapTxt": "Hud/RivalGap/Label"}],
                    "children": [
        {"name": "TimerLabel", "position": timer_pos, "components": [
            timer_rt, {"type": "Image", "color": "#00000066", "cornerRadius": 30,
                       "raycastTarget": False}],
         "children": [{"name": "Time", "components": [
             stretch(), {"type": "Text", "text": "00:00", "fontSize": 72, "bold": True,
                         "color": "#ffffff", "raycastTarget": False},
             {"type": "Timer"}]}]},
        {"name": "Progress", "position": progress_pos, "components": [
            progress_rt, {"type": "Image", "color": "#00000066", "cornerRadius": 14,
                          "raycastTarget": False}],
         "children": [{"name": "Fill", "components": [
             stretch(), {"type": "Image", "color": "#ffd166ff", "imageType": "Filled",
                         "fillMethod": "Horizontal", "fillAmount": 0, "cornerRadius": 14,
                         "raycastTarget": False}]},
             {"name": "Flag", "position": [330, 0, 0], "components": [
                 rect([0.5, 0.5], [0.5, 0.5], [40, 40])[0],
                 {"type": "Text", "text": "\u2691", "fontSize": 40, "color": "#ffffff",
                  "raycastTarget": False}]}]},
        # On a backing of its own, as the timer is: bare white letters are lost over the sun
        # and the clouds.
        {"name": "RivalGap", "position": gap_pos, "components": [
            gap_rt, {"type": "Image", "color": "#1f2a44cc", "cornerRadius": 32,
                     "raycastTarget": False}],
         "children": [{"name": "Label", "components": [
             stretch(), {"type": "Text", "text": "", "fontSize": 44, "bold": True,
                         "color": "#ffffff", "raycastTarget": False}]}]},
        {"name": "IntroCard", "position": card_pos, "components": [
            card_rt, {"type": "Image", "color": "#1d3557ee", "cornerRadius": 40,
                      "raycastTarget": False}],
         "children": [label("Survive", 84)]},
        {"name": "CompleteBanner", "active": False, "position": banner_pos, "components": [
            banner_rt, {"type": "Image", "color": "#2a9d8fee", "cornerRadius": 40,
                        "raycastTarget": False}],
         "children": [label("LEVEL COMPLETE", 96)]},
    ]})

    # The symbols are the buttons' own.
    texts = ["Hold  \u25b6  to drive,  \u25c0  to brake and reverse",
             "Lean back with  \u21ba,  forward with  \u21bb",
             "Outlast the clock or reach the flag. \u2605 flips."]
    slides = []
    for i, t in enumerate(texts):
        rt, pos = rect([0.5, 0.5], [0.5, 0.5], [1400, 170], [0, 260 - i * 210])
        slide = {"name": f"Slide{i}", "position": pos, "components": [
            rt, {"type": "Image", "color": "#f1faeeee", "cornerRadius": 36}],
            "children": [label(t, 54, "#1d3557")]}
        if i == 2:
            brt, bpos = rect([0.5, 0], [0.5, 1], [420, 140], [0, -40])
            slide["children"].append({"name": "FinishHelp", "position": bpos, "components": [
                brt, {"type": "Image", "color": "#e63946", "cornerRadius": 40},
                {"type": "Button", "onClick": [{"target": "Tutorial", "method": "FinishHelp"}]}],
                "children": [label("GOT IT", 64)]})
        slides.append(slide)
    objects.append({"name": "Tutorial", "components": [
        {"type": "Canvas", "sortingOrder": 30},
        {"type": "HelpHandler", "helpSlides": [f"Tutorial/Slide{i}" for i in range(3)],
         "helpBg": "Tutorial/HelpBg"}],
        "children": [{"name": "HelpBg", "components": [
            stretch(), {"type": "Image", "color": "#000000aa"}]}] + slides})

    if os.path.exists("assets/prefabs/GamePages.json"):
        objects.append({"prefab": "prefabs/GamePages.json"})
        # A continued run drops the save-point banner in as the vehicles are released.
        objects.append({"name": "SavePointNotice", "components": [{
            "type": "SavePointNotice",
            "onContinue": [{"target": "GameCanvas/Handler", "method": "SavePointPresentation"}]}]})
    with open("assets/scenes/MainGame.json", "w") as f:
        json.dump({"version": 1, "objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote assets/scenes/MainGame.json with", n, "levels")


if __name__ == "__main__":
    main()
