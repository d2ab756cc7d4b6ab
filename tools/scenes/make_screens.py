#!/usr/bin/env python3
"""Writes the menu and start-up scenes and the game scene's pages (assets/scenes/Startup.json,
Menu.json, assets/prefabs/GamePages.json). The layouts repeat a lot, so they are built here from
a few helpers rather than edited by hand; run it again after changing a layout."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "content"))
sys.path.insert(0, os.path.dirname(__file__))
import ui_nodes as ui  # noqa: E402
from ui_nodes import (CREAM, DANGER, DIMMER, MUTED, NAVY, ORANGE, TEAL, WHITE, call, full_rect, image,  # noqa: E402
                      node, panel, rect, sprite, text, write)
from scenery import mix, meadow, obj, screen_y, shape  # noqa: E402
from make_levels import LEVELS  # noqa: E402
from make_vehicles import PLAYERS, showroom_car  # noqa: E402

INK = "#1d2433ff"
PANEL = "#f7f4eeff"
ACCENT = "#f28c28ff"
ACCENT_DARK = "#c96a14ff"
GOOD = "#3fa34dff"
SHADE = "#0d1220cc"
LOCKED = "#2b3550ff"


def stretch(name, color, raycast=True, extra=None, children=None, active=True):
    return ui.stretch(name, color, children, extra, active, raycast)


def button(name, label, pos, size, calls, color=ACCENT, font=52, label_name="Label", ink=WHITE):
    return node(name, pos, [rect(size), image(color, size[1] / 2),
                            {"type": "Button", "onClick": [call(*c) for c in calls]}, {"type": "ButtonSound"}],
                [text(label_name, label, (0, 0), size, font, ink, True)])


def sound_object(path):
    children = [{"name": n, "components": [{"type": "AudioSource", "playOnAwake": False,
                                            "loop": n == "Music", "volume": 0.6 if n == "Music" else 1}]}
                for n in ("Music", "S1", "S2", "S3", "S4")]
    manager = {"type": "SoundManager", "MUSICSOURCE": [path + "/Music"], "SORUCE1": path + "/S1",
               "SOURCE2": path + "/S2", "SOURCE3": path + "/S3", "SOURCE4": path + "/S4",
               "bg_music_clip": ["sounds/music0.ogg", "sounds/music1.ogg", "sounds/music2.ogg"],
               "source1clips": ["sounds/click.wav", "sounds/idle.wav", "sounds/crash.wav"],
               "source2clips": ["sounds/idle.wav", "sounds/engine.wav"],
               "source3clips": ["sounds/click.wav"],
               "source4clips": ["sounds/engine.wav"]}
    return {"name": "Sound", "components": [manager], "children": children}


def page(name, path, groups, children, extra=None, active=False):
    base = {"type": "UIBase"}
    for group, names in groups.items():
        base[group] = {"elements": [path + "/" + n for n in names]}
    return node(name, None, [full_rect(), base] + (extra or []), children, active)


def coins_label(pos):
    coin = {"name": "Icon", "position": [-95, 0, 0],
            "components": [rect((62, 62)), sprite("sprites/coin.png")]}
    # Wide enough for the largest balance the wallet holds ("+2147483647", 359 units at this
    # size) on one line beside the coin; the left edge stays clear of the page titles.
    return panel("Coins", (pos[0] - 70, pos[1]), (480, 90), INK, 45, [
        {**coin, "position": [-185, 0, 0]},
        text("Value", "+0", (40, 0), (380, 80), 46, "#ffd45aff", True)],
        [{"type": "CoinsStatus"}])


# The menu's backdrop: the meadow scenery seen by a still camera, and in front a little round
# world turning under a car, so the car drives on for ever without going anywhere.
MENU_SKY = {"name": "MenuNoon", "top": "#3a86ff", "horizon": "#a9d6ff", "bottom": "#e0f0ff"}
MENU_FOG = "#cfe6f7"
PLANET_Z = 15.0
PLANET_RADIUS = 30.0
CAR_SPEED = 4.0  # units a second along the ground


def menu_car(top):
    """The player's orange car, wheels turning, sitting on the top of the round world."""
    wheel_r = 0.55
    spin = -CAR_SPEED / wheel_r * 180 / math.pi / 50
    wheel = lambda name, x: obj(name, (x, wheel_r, -0.05), [
        {"type": "SpriteRenderer", "sprite": "sprites/wheel.png", "size": [2 * wheel_r, 2 * wheel_r],
         "sortingLayer": -1, "sortingOrder": 9},
        {"type": "Rotator", "rotationSpeed": round(spin, 4), "Axis": [0, 0, 1]}])
    body = [[-2.1, 0.55], [2.0, 0.55], [2.15, 0.95], [1.9, 1.25], [0.9, 1.35], [0.35, 1.95],
            [-1.2, 1.95], [-1.75, 1.35], [-2.15, 1.25]]
    window = [[0.15, 1.4], [0.75, 1.4], [0.3, 1.82], [0.15, 1.82]]
    window2 = [[-1.05, 1.4], [-0.05, 1.4], [-0.05, 1.82], [-0.95, 1.82]]
    return obj("Car", (0, top, PLANET_Z - 0.2), scale=[1.35, 1.35, 1], children=[
        obj("Shadow", (0, 0.05, 0.05), [shape("Rectangle", -1, 7, size=[4.2, 0.18],
                                             fillColor="#2f6b3a")]),
        obj("Body", (0, 0, 0), [shape("Polygon", -1, 8, points=body, fillColor="#ff9f1c",
                                      outlineColor="#b8650a", outlineWidth=0.08)]),
        obj("Window", (0, 0, -0.01), [shape("Polygon", -1, 9, points=window, fillColor="#bfe3f5")]),
        obj("Window2", (0, 0, -0.01), [shape("Polygon", -1, 9, points=window2, fillColor="#bfe3f5")]),
        wheel("WheelBack", -1.35), wheel("WheelFront", 1.35)])


def planet_things(rng):
    """Trees, bushes, flowers and stones round the world's rim, each standing out from its
    centre."""
    things, i = [], 0
    angle = 0.0
    while angle < 360:
        a = math.radians(angle)
        kind = rng.random()
        up = [math.cos(a), math.sin(a)]
        pos = lambda lift: (up[0] * (PLANET_RADIUS + lift), up[1] * (PLANET_RADIUS + lift), 0)
        rot = [0, 0, round(angle - 90, 2)]
        if kind < 0.35:
            h = rng.uniform(2.6, 3.8)
            things.append(obj(f"Tree{i}", pos(-0.2), rotation=rot, children=[
                obj("Trunk", (0, h * 0.25, 0), [shape("Rectangle", -1, 5, size=[h * 0.13, h * 0.5],
                                                      fillColor="#6f4518")]),
                obj("Crown", (0, h * 0.68, 0), [shape("Circle", -1, 5, radius=h * 0.33, segments=16,
                                                      fillColor="#2d6a4f")]),
                obj("Light", (-h * 0.1, h * 0.78, 0), [shape("Circle", -1, 5, radius=h * 0.15,
                                                             segments=12, fillColor="#40916c")])]))
        elif kind < 0.6:
            r = rng.uniform(0.6, 1.0)
            things.append(obj(f"Bush{i}", pos(0.1), rotation=rot, children=[
                obj(f"Puff{k}", (dx * r, r * 0.4, 0), [shape("Circle", -1, 5, radius=r * s, segments=12,
                                                             fillColor=c)])
                for k, (dx, s, c) in enumerate([(-0.7, 0.8, "#3f8f4f"), (0.7, 0.75, "#3f8f4f"),
                                                 (0, 1.0, "#52a860")])]))
        elif kind < 0.85:
            colour = rng.choice(["#ffd166", "#ff8fab", "#ffffff", "#f28c28"])
            things.append(obj(f"Flowers{i}", pos(0), rotation=rot, children=[
                obj(f"Flower{k}", (dx, 0, 0), children=[
                    obj("Stem", (0, 0.3, 0), [shape("Rectangle", -1, 5, size=[0.08, 0.6],
                                                    fillColor="#2d6a4f")]),
                    obj("Head", (0, 0.65, 0), [shape("Circle", -1, 6, radius=0.18, segments=10,
                                                     fillColor=colour)])])
                for k, dx in enumerate([-0.6, 0, 0.55])]))
        else:
            w = rng.uniform(0.8, 1.4)
            things.append(obj(f"Stone{i}", pos(-0.1), rotation=rot, components=[
                shape("Polygon", -1, 5, fillColor="#9aa5b1", points=[
                    [-w, 0], [w, 0], [w * 0.8, w * 0.5], [w * 0.1, w * 0.75], [-w * 0.7, w * 0.55]])]))
        angle += rng.uniform(9, 20)
        i += 1
    return things


def menu_backdrop():
    top = screen_y(PLANET_Z, -0.62)
    centre = top - PLANET_RADIUS
    turn = CAR_SPEED / PLANET_RADIUS * 180 / math.pi / 50
    arc = [[round(math.cos(math.radians(a)) * PLANET_RADIUS, 3),
            round(centre + math.sin(math.radians(a)) * PLANET_RADIUS, 3)]
           for a in range(180, -1, -3)]
    # The clouds above the title and the pages' headings, the summits below them, the sun well to the left of the
    # title, clear of its letters and of the coins label on the right; the clouds drift for some minutes before
    # the sky thins out.
    scenery = meadow(MENU_FOG, x_min=-5, x_max=5, fly_in=False, name="Scenery",
                     cloud_band=(0.88, 0.97), summits=0.22, sun_at=(-465, 0.5), upwind=900)
    world = {"name": "World", "children": [
        scenery,
        # The ground stays still (a circle looks the same turned); what stands on it turns.
        obj("Ground", (0, 0, PLANET_Z), [shape("Ground", -1, 6, points=arc,
                                               fillColor=mix("#4f9a5c", MENU_FOG, 0.05),
                                               outlineColor="#7ed957", outlineWidth=0.35)]),
        obj("Planet", (0, centre, PLANET_Z + 0.3),
            [{"type": "Rotator", "rotationSpeed": round(turn, 5), "Axis": [0, 0, 1]}],
            planet_things(random.Random(5))),
        menu_car(top)]}
    camera = obj("Backdrop Camera", (0, 3, -12), [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000},
        {"type": "Sky", "materials": [MENU_SKY], "fogColors": [MENU_FOG], "fog": False}])
    return [camera, world]


def loading_screen():
    return {"name": "LoadingScreen",
            "components": [{"type": "Canvas", "enabled": False, "sortingOrder": 100}],
            "children": [stretch("Shade", INK),
                         text("Caption", "", (0, -40), (700, 120), 72, WHITE, True,
                              extra=[{"type": "LoadingAnim", "loadingCanvas": "LoadingScreen"}])]}


# The garage stage: its units are vehicle units drawn STAGE_SCALE canvas units each, so a
# vehicle resting at local y 1 stands on the floor and one lifted to 7 is wholly above the
# screen's top edge (540).
STAGE_SCALE = 100
STAGE_POS = (360, -20)


# The vehicles on show are drawn as they drive: the same look files as the game's vehicles,
# world shapes seen by the menu's backdrop camera (at (0, 3, -12), looking along z) in a
# showroom that stands where the stage is on the page. Showroom units are vehicle metres,
# SHOWROOM_SCALE world metres each: at rest (local y 1) a vehicle's wheels touch the stage's
# floor, lifted to 7 it is above the top of the screen.
SHOWROOM_Z = -2.0
SHOWROOM_SCALE = 1.5
SHOWROOM_PPM = 540 / ((SHOWROOM_Z + 12) * math.tan(math.radians(30)))  # canvas units a metre


def showroom(floor_canvas_y):
    floor_y = 3 + floor_canvas_y / SHOWROOM_PPM
    origin = [round(STAGE_POS[0] / SHOWROOM_PPM, 3),
              round(floor_y - (1 - 0.8) * SHOWROOM_SCALE, 3), SHOWROOM_Z]
    return {"name": "Showroom", "position": origin,
            "scale": [SHOWROOM_SCALE, SHOWROOM_SCALE, 1],
            "children": [garage_car(i) for i in range(len(PLAYERS))]}


def garage_car(i):
    # The garage fires "reset" on the vehicle it brings on stage, which lands 0.9 s later:
    # a small squash as it touches down.
    landing = {"type": "Animator",
               "clips": [{"trigger": "reset", "punch": [0.06, -0.08, 0], "duration": 0.5,
                          "delay": 0.9}]}
    return {"name": "Car%d" % i, "position": [0, 7 if i else 1, 0],
            "components": [landing], "children": showroom_car(i, PLAYERS[i][1])}


def stat_bar(name, label, y):
    # A label over a track; the fill is a horizontal fill of the track's size.
    return {"name": name + "Bar", "position": [0, y, 0], "components": [rect((480, 110))],
            "children": [
                text("Label", label, (0, 28), (480, 50), 34, INK, True, align="MiddleLeft"),
                panel("Track", (0, -28), (480, 40), "#d9d4caff", 20),
                {"name": name, "position": [0, -28, 0],
                 "components": [rect((480, 40)),
                                {"type": "Image", "color": GOOD, "imageType": "Filled",
                                 "fillMethod": "Horizontal", "cornerRadius": 20,
                                 "raycastTarget": False}]}]}


def service_buttons():
    """The engagement services' row on the main menu; each button's own component runs it."""
    row = []
    for i, (name, label, handler) in enumerate([("RateClicked", "RATE", "RateBtnHandler"),
                                                ("ShowLeaderBoards", "SCORES", "ShowLBHandler"),
                                                ("ShowAchievements", "AWARDS", "ShowAchHandler"),
                                                ("ShowSocialBtns", "FOLLOW", "ShowSocialHandler"),
                                                ("ShowMoreGames", "GAMES", "ShowMoreGamesHandler")]):
        b = button(name, label, (-810 + i * 190, 0), (175, 80), [], "#2ec4b6ff", 30)
        b["components"].append({"type": handler})
        row.append(b)
    return {"name": "Services", "position": [0, 460, 0], "components": [rect((1920, 100))],
            "children": row}


def menu_scene():
    H = "MenuCanvas/Handler"
    P = "MenuCanvas/Pages"
    back = lambda page_index: [(H, "ShowPage", page_index, None)]
    # The coins label and the services row leave and come back with the title: left out of the
    # groups they would stand until the page switches off, then vanish at once.
    main = page("MainMenu", P + "/MainMenu", {"topElements": ["Title", "Coins", "Services"],
                                             "bottomElements": ["StartGame"],
                                             "leftElements": ["Settings"], "rightElements": ["Credits"]}, [
        text("Title", "OVERHILL", (0, 250), (1200, 220), 180, WHITE, True),
        button("StartGame", "PLAY", (0, -80), (460, 150), [(H, "StartGame", None, "Menu")], GOOD, 72),
        button("Settings", "SETTINGS", (-560, -330), (380, 110), back(1), ACCENT, 44),
        button("Credits", "CREDITS", (560, -330), (380, 110), back(2), ACCENT, 44),
        coins_label((780, 460)),
        service_buttons()])
    settings = page("Settings", P + "/Settings", {"scaleElements": ["Panel"]}, [
        panel("Panel", (0, 0), (900, 600), PANEL, 48, [
            text("Heading", "SETTINGS", (0, 200), (800, 120), 80, INK, True),
            button("SoundOff", "SOUND: ON", (0, 30), (460, 120), [(H, "SoundOff", None, None)], GOOD, 48),
            button("SoundOn", "SOUND: OFF", (0, 30), (460, 120), [(H, "SoundOn", None, None)], MUTED, 48),
            button("Back", "BACK", (0, -180), (360, 110), back(0), ACCENT, 44)])])
    credits = page("Credits", P + "/Credits", {"scaleElements": ["Panel"]}, [
        panel("Panel", (0, 0), (1000, 620), PANEL, 48, [
            text("Heading", "CREDITS", (0, 210), (800, 120), 80, INK, True),
            text("Body", "Overhill\nA physics driving game\nMusic and sound made by our own synthesiser\nFont: DejaVu Sans",
                 (0, 20), (900, 260), 40, INK),
            button("Back", "BACK", (0, -200), (360, 110), back(0), ACCENT, 44)])])
    levels = []
    for i in range(len(LEVELS)):
        levels.append({"name": "Level%d" % (i + 1), "position": [340 * (i + 1) - 3200 - 300, 0, 0],
                       "components": [rect((300, 300)), {"type": "Image", "color": PANEL, "cornerRadius": 40},
                                      {"type": "Button"}, {"type": "ButtonSound"}],
                       "children": [text("Label", "Level %d" % (i + 1), (0, 40), (280, 90), 46, INK, True),
                                    text("Number", str(i + 1), (0, -60), (280, 120), 96, ACCENT, True),
                                    {"name": "lock", "active": False,
                                     # Opaque: the page's entry fade ends every image fully opaque.
                                     "components": [rect((300, 300)), {"type": "Image", "color": LOCKED,
                                                                        "cornerRadius": 40}],
                                     "children": [panel("Shackle", (0, 40), (90, 90), "#00000000", 45,
                                                        [panel("Ring", (0, 0), (90, 90), MUTED, 45,
                                                               [panel("Hole", (0, -10), (50, 60), LOCKED, 25)])]),
                                                  panel("Body", (0, -30), (140, 110), "#ffd45aff", 16),
                                                  # Which level waits behind it: a strip of
                                                  # bare padlocks says nothing.
                                                  text("Number", str(i + 1), (0, -118), (280, 50), 40,
                                                       MUTED, True)]}]})
    level_page = page("LevelSelection", P + "/LevelSelection",
                      {"topElements": ["Heading", "Coins"], "bottomElements": ["Back"],
                       "onlyFadeElements": ["Scroller/Strip", "Hint"]}, [
        text("Heading", "CHOOSE A LEVEL", (0, 400), (1400, 140), 96, WHITE, True),
        {"name": "Scroller", "position": [0, 0, 0],
         "components": [rect((1920, 360)), {"type": "Image", "color": "#00000000"},
                        {"type": "ScrollRect", "content": P + "/LevelSelection/Scroller/Strip",
                         "edgeMargin": 40}],
         "children": [{"name": "Strip", "position": [2860, 0, 0], "components": [rect((0, 300))],
                       "children": levels}]},
        panel("Hint", (0, -250), (760, 70), INK, 35,
              [text("Label", "Drag the strip to see every level", (0, 0), (720, 60), 34, WHITE)]),
        button("Back", "BACK", (-760, -430), (300, 100), back(0), ACCENT, 44),
        coins_label((780, 460))],
        [{"type": "LevelSelectionHandler",
          "lvlButtons": [P + "/LevelSelection/Scroller/Strip/Level%d" % (i + 1) for i in range(len(LEVELS))],
          "levelSlider": P + "/LevelSelection/Scroller/Strip"},
         # The backdrop car would peek out under the hint.
         {"type": "HideWhileShown", "hides": ["World/Car"]}])
    G = P + "/Garage"
    floor_top = -0.2  # stage units: where a resting vehicle's wheels touch
    stage = {"name": "Stage", "position": [STAGE_POS[0], STAGE_POS[1], 0],
             "scale": [STAGE_SCALE, STAGE_SCALE, 1], "components": [rect((8, 3))],
             "children": [panel("Floor", (0, floor_top - 0.14), (8, 0.28), "#3b4a63ff", 0.14),
                          panel("FloorShadow", (0, floor_top - 0.34), (7.2, 0.12), "#2a364bff", 0.06)]}
    bars = [stat_bar("Speed", "SPEED", 80), stat_bar("Handling", "HANDLING", -55),
            stat_bar("Suspension", "SUSPENSION", -190)]
    garage = page("Garage", G, {"topElements": ["CarName"], "leftElements": ["Stats"],
                                "bottomElements": ["Buttons"]}, [
        showroom(STAGE_POS[1] + STAGE_SCALE * floor_top),
        stage,
        text("CarName", "RACER", (STAGE_POS[0], 360), (1100, 120), 88, WHITE, True),
        panel("Stats", (-600, 40), (580, 540), PANEL, 40,
              [text("Heading", "GARAGE", (0, 205), (500, 80), 56, INK, True)] + bars),
        {"name": "Buttons", "position": [0, 0, 0], "components": [rect((1920, 1080))], "children": [
            button("Prev", "<", (-10, 80), (120, 120), [(G, "Prev", None, None)], INK, 72),
            button("Next", ">", (730, 80), (120, 120), [(G, "Next", None, None)], INK, 72),
            {**button("BuyChar", "BUY", (STAGE_POS[0], -230), (460, 130), [(G, "BuyChar", None, None)], ACCENT, 52),
             "children": [text("Label", "BUY", (-100, 0), (200, 120), 52, WHITE, True),
                          text("Price", "5000", (90, 0), (240, 120), 46, "#ffd45aff", True)]},
            button("PlayGame", "PLAY", (STAGE_POS[0], -230), (460, 130), [(G, "PlayGame", None, None)], GOOD, 60),
            button("CloseMe", "BACK", (-760, -430), (300, 100),
                   [(G, "CloseMe", None, None), (H, "ShowPage", 4, None)], ACCENT, 44)]},
        coins_label((780, 460)),
        stretch("BlackScreen", "#000000ff", False)],
        # The stage's vehicle is the one on show: the backdrop car steps aside meanwhile.
        [{"type": "HideWhileShown", "hides": ["World/Car"]},
         {"type": "UpgradeHandler", "cars": [G + "/Showroom/Car%d" % i for i in range(len(PLAYERS))],
          "stats": [G + "/Stats/%sBar/%s" % (n, n) for n in ("Speed", "Handling", "Suspension")],
          "buyBtn": G + "/Buttons/BuyChar", "playbtn": G + "/Buttons/PlayGame",
          "priceTxt": G + "/Buttons/BuyChar/Price", "carnameTxt": G + "/CarName",
          "prevBtn": G + "/Buttons/Prev", "nxtBtn": G + "/Buttons/Next",
          "blackScreen": G + "/BlackScreen", "loadingPage": "LoadingScreen"}])
    handler = {"name": "Handler", "components": [
        {"type": "UIHandlerBase",
         "pages": [P + "/MainMenu", P + "/Settings", P + "/Credits", None, P + "/LevelSelection", G],
         "_soundManager": "Sound",
         "sounOn": P + "/Settings/Panel/SoundOff", "soundOff": P + "/Settings/Panel/SoundOn"},
        {"type": "Menu"}]}
    canvas = {"name": "MenuCanvas", "components": [{"type": "Canvas"}], "children": [
        # Clear: the backdrop world shows through; it still takes the pointer as before.
        stretch("Background", "#00000000", True),
        {"name": "Pages", "components": [full_rect()],
         "children": [main, settings, credits, level_page, garage]},
        handler]}
    return {"version": 1, "objects": menu_backdrop() + [sound_object("Sound"), canvas, loading_screen(),
                                      {"name": "FullScreen", "components": [{"type": "FullScreenController"}]}]}


def startup_scene():
    return {"version": 1, "objects": [
        {"name": "StartupCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}],
         "children": [stretch("Shade", INK),
                      text("Title", "OVERHILL", (0, 120), (1200, 200), 150, WHITE, True),
                      text("Caption", "", (0, -80), (700, 120), 64, WHITE, True, extra=[{"type": "LoadingAnim"}])]},
        # The kit's hub takes the start-up decision; its screens come from tools/kit.
        {"name": "AdManager", "components": [
            {"type": "KeepAlive"},
            {"type": "AdManager", "Loading": "StartupCanvas/Caption", "Game_Category": 0,
             "WelcomeGiftReward": 500, "RewardToWatchAnotherVideo": 100, "LcAdDelay": 1,
             "LfAdDelay": 1, "PreLfAdDelay": 1, "LsAdDelay": 1, "RateCoins": 50, "ShareCoins": 50}]},
        {"prefab": "prefabs/KitScreens.json"},
        # The feeds and the studio's promotions (tools/kit/make_promo_screens.py).
        {"name": "XMLReader", "components": [{"type": "KeepAlive"}, {"type": "XMLReader"}]},
        {"prefab": "prefabs/MenuAdPage.json"}, {"prefab": "prefabs/LCMoreGames.json"},
        # The engagement services and their pages, for the whole run (tools/scenes/make_services.py).
        {"prefab": "prefabs/Services.json"}]}


def game_pages():
    R = "GameCanvas"
    P = R + "/Pages"
    H = R + "/Handler"
    call = lambda m, a=None: (H, m, a, None)
    ingame = page("InGame", P + "/InGame", {"topElements": ["TopBar"]}, [
        {"name": "TopBar", "position": [0, 0, 0], "components": [rect((1920, 1080))], "children": [
            button("PauseGame", "II", (860, 440), (130, 130), [call("PauseGame")], INK, 56),
            text("Score", "", (-700, 450), (400, 90), 48, WHITE, True),
            text("Flips", "", (-700, 370), (400, 80), 40, "#ffd45aff", True)]}])
    # The run's dialogs are light cards in the palette of docs/look.md: orange for the way on,
    # teal for playing the level again here, navy for leaving, danger for the failure.
    primary = lambda name, label, pos, size, m: button(name, label, pos, size, [call(m)], ORANGE, 48, ink=NAVY)
    again = lambda pos, size: button("OnlyRetry", "RESTART", pos, size, [call("OnlyRetry")], TEAL, 48, ink=NAVY)
    leave = lambda name, label, pos, size, m: button(name, label, pos, size, [call(m)], NAVY, 48)
    failed = page("LevelFailed", P + "/LevelFailed", {"scaleElements": ["Panel"]}, [
        stretch("Shade", DIMMER, True),
        panel("Panel", (0, 0), (1000, 760), CREAM, 48, [
            text("Title", "Level 1", (0, 270), (800, 90), 64, NAVY, True),
            text("Heading", "LEVEL FAILED", (0, 165), (900, 120), 96, DANGER, True),
            # The handler writes "Retry" or "Next" on it; either way it leads to the garage.
            {**primary("Retry", "Next", (0, 5), (520, 150), "Retry"),
             "children": [text("RetryText", "Next", (0, 20), (500, 70), 48, NAVY, True),
                          text("Where", "to the garage", (0, -38), (500, 44), 30, NAVY)]},
            again((-230, -200), (420, 120)),
            leave("GoMenu", "MENU", (230, -200), (420, 120), "GoMenu")])])
    complete = page("LevelComplete", P + "/LevelComplete", {"scaleElements": ["Panel"]}, [
        stretch("Shade", DIMMER, True),
        panel("Panel", (0, 0), (1020, 820), CREAM, 48, [
            text("Title", "Level 1", (0, 305), (800, 90), 64, NAVY, True),
            text("Heading", "LEVEL COMPLETE", (0, 200), (1000, 120), 96, NAVY, True),
            text("ScoreLabel", "SCORE", (-200, 70), (360, 70), 40, MUTED, True),
            text("ScoreValue", "0", (200, 70), (360, 80), 56, NAVY, True),
            text("CoinsLabel", "COINS", (-200, -20), (360, 70), 40, MUTED, True),
            text("CoinsValue", "0", (200, -20), (360, 80), 56, "#c98a1bff", True),
            primary("NextLevel", "NEXT", (0, -160), (520, 130), "NextLevel"),
            again((-240, -310), (440, 110)),
            leave("GoMenu", "MENU", (240, -310), (440, 110), "GoMenu")])])
    offer = page("ContinueOffer", P + "/ContinueOffer", {"scaleElements": ["Panel"]}, [
        stretch("Shade", DIMMER, True),
        panel("Panel", (0, 0), (900, 760), CREAM, 48, [
            text("Heading", "CONTINUE?", (0, 280), (800, 120), 96, NAVY, True),
            text("Reason", "Failed", (0, 185), (800, 70), 40, DANGER, True),
            {"name": "RingBack", "position": [0, 20, 0],
             "components": [rect((240, 240)), {"type": "Image", "sprite": "sprites/ring.png",
                                               "color": "#d9d4caff", "raycastTarget": False}]},
            {"name": "Ring", "position": [0, 20, 0],
             "components": [rect((240, 240)), {"type": "Image", "sprite": "sprites/ring.png",
                                               "color": ORANGE, "imageType": "Filled",
                                               "raycastTarget": False}]},
            primary("VideoContinue", "CONTINUE", (0, -175), (520, 130), "VideoContinue"),
            button("Skip", "NO THANKS", (0, -305), (420, 100), [call("cancelTimer"), call("ExitGame")],
                   NAVY, 48)])])
    pause = page("Pause", P + "/Pause", {"scaleElements": ["Panel"]}, [
        stretch("Shade", DIMMER, True),
        panel("Panel", (0, 0), (900, 800), CREAM, 48, [
            text("Heading", "PAUSED", (0, 295), (800, 120), 96, NAVY, True),
            primary("ResumeGame", "RESUME", (0, 140), (520, 130), "ResumeGame"),
            again((0, 0), (520, 110)),
            leave("ExitGame", "GIVE UP", (0, -130), (520, 110), "ExitGame"),
            button("SoundOff", "SOUND: ON", (0, -270), (420, 100), [call("SoundOff")], TEAL, 48, ink=NAVY),
            button("SoundOn", "SOUND: OFF", (0, -270), (420, 100), [call("SoundOn")], MUTED, 48, ink=NAVY)])])
    for pg in (failed, complete, offer, pause):
        pg["components"][1]["scaleElements"]["time"] = 0.35
    # The handler rests the banner at its parent's origin (it moves it there when it wakes), so
    # its place between the clock and the road is the holder's: on its own it would sit on the car.
    banner = node("SavePointPlace", (0, 180), [rect((600, 110))], [
        panel("SavePoint", (0, 0), (600, 110), GOOD, 55,
              [text("Label", "SAVE POINT", (0, 0), (560, 100), 56, WHITE, True)])])
    handler = {"name": "Handler", "components": [
        {"type": "UiHandler",
         "pages": [P + "/InGame", P + "/LevelFailed", P + "/LevelComplete", P + "/ContinueOffer", P + "/Pause"],
         "textfields": [P + "/InGame/TopBar/Score", P + "/LevelComplete/Panel/ScoreValue",
                        P + "/InGame/TopBar/Flips", P + "/LevelComplete/Panel/CoinsValue"],
         "lfTitle": P + "/LevelFailed/Panel/Title", "lcTitle": P + "/LevelComplete/Panel/Title",
         "failtimer": P + "/ContinueOffer/Panel/Ring",
         "continueBtn": P + "/ContinueOffer/Panel/VideoContinue",
         "_retryText": P + "/LevelFailed/Panel/Retry/RetryText",
         "failTxt": P + "/ContinueOffer/Panel/Reason",
         "_soundManager": R + "/Sound",
         "sounOn": P + "/Pause/Panel/SoundOff", "soundOff": P + "/Pause/Panel/SoundOn",
         "savePoint": R + "/SavePointPlace/SavePoint"}]}
    return {"version": 1, "object": {
        "name": R, "components": [{"type": "Canvas", "sortingOrder": 10}],
        "children": [sound_object(R + "/Sound"),
                     {"name": "Pages", "components": [full_rect()],
                      "children": [ingame, failed, complete, offer, pause]},
                     banner, handler]}}


write("scenes/Menu.json", menu_scene())
write("scenes/Startup.json", startup_scene())
write("prefabs/GamePages.json", game_pages())
