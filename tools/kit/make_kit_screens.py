#!/usr/bin/env python3
"""Writes the kit's own screens (assets/prefabs/KitScreens.json): the welcome-gift page, the
reward pop-up, the simulated networks' test-advert overlay and the toasts. The start-up scene
embeds the prefab; its root stays for the whole run. Colours and type sizes follow docs/look.md.
Run it again after changing a layout."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scenes"))
import ui_nodes as ui  # noqa: E402
from ui_nodes import (CREAM, DANGER, DIMMER, GOLD, NAVY, ORANGE, RING_BACK,  # noqa: E402
                      SECONDARY, TEAL, WHITE, call, full_rect, image, rect, sprite, write)

R = "KitScreens"
TOAST = "#f4f1eaf2"
AD_BACK = "#0b1330ff"


def node(name, pos, comps, children=None, active=True):
    o = ui.node(name, pos, comps, children or [])
    if not active:
        o["active"] = False
    return o


def text(name, value, pos, size, font=40, color=WHITE, bold=False):
    return node(name, pos, [rect(size), ui.label(value, font, color, bold)])


def panel(name, pos, size, color=NAVY, radius=28, children=None):
    return node(name, pos, [rect(size), image(color, radius)], children)


def stretch(name, color, children=None, comps=None, active=True):
    o = ui.stretch(name, color, children, comps)
    if not active:
        o["active"] = False
    return o


def button(name, label, pos, size, target, color=ORANGE, font=48, ink=NAVY):
    """A button named by the operation it calls on target."""
    return node(name, pos, [rect(size), image(color, size[1] / 2),
                            {"type": "Button", "onClick": [call(target, name)]}],
                [text("Label", label, (0, 0), size, font, ink, True)])


def coin(name, pos, side):
    return node(name, pos, [rect((side, side)), sprite("sprites/coin.png")])


def welcome_gift():
    p = R + "/WelcomeGift"
    card = panel("PopUp", (0, 0), (1000, 660), NAVY, 28, [
        text("Heading", "WELCOME GIFT", (0, 240), (900, 90), 64, WHITE, True),
        coin("Coin", (0, 60), 190),
        text("Desc", "A gift to start your garage: 500 coins!", (0, -100), (900, 70), 40, SECONDARY),
        button("claimBtnClick", "CLAIM", (0, -230), (420, 110), p),
    ])
    return stretch("WelcomeGift", DIMMER, [card],
                   [{"type": "WelcomeGiftPage", "PopUp": p + "/PopUp",
                     "ClaimBtn": p + "/PopUp/claimBtnClick", "Desc": p + "/PopUp/Desc"}])


def reward_popup():
    p = R + "/RewardPopUp"
    close = node("Close", (470, 300), [rect((96, 96)), {"type": "Image", "color": DANGER, "cornerRadius": 48},
                                       {"type": "Button", "onClick": [{"target": p, "method": "Close"}]}],
                 [text("Label", "X", (0, 0), (96, 96), 48, WHITE, True)])
    card = panel("PopUp", (0, 0), (1000, 660), NAVY, 28, [
        # Wide enough for the longest thanks ("... for Watching!") on one line above the coin.
        text("Desc", "Thank you!", (0, 235), (960, 90), 64, WHITE, True),
        coin("Coin", (0, 110), 120),
        text("RewardDesc", "Your reward 0 Coins", (0, 10), (900, 80), 48, GOLD, True),
        text("Offer", "Watch another video for more coins", (0, -80), (900, 60), 40, SECONDARY),
        button("WatchVideoClick", "WATCH VIDEO", (0, -210), (520, 110), p, TEAL),
        close,
    ])
    return stretch("RewardPopUp", DIMMER, [card],
                   [{"type": "CoinsAddedPopUp", "PopUp": p + "/PopUp",
                     "CloseBtn": p + "/PopUp/Close", "Desc": p + "/PopUp/Desc",
                     "RewardDesc": p + "/PopUp/RewardDesc"}])


def ad_overlay():
    p = R + "/AdOverlay"
    panel_path = p + "/Panel"
    ring = node("Ring", (0, -150), [rect((220, 220)), {"type": "Image", "sprite": "sprites/ring.png",
                                                        "color": RING_BACK, "raycastTarget": False}],
                [node("Fill", (0, 0), [rect((220, 220)), {"type": "Image", "sprite": "sprites/ring.png",
                                                           "color": GOLD, "imageType": "Filled",
                                                           "raycastTarget": False}]),
                 text("Countdown", "5", (0, 0), (200, 100), 56, WHITE, True)])
    close = node("CloseAd", (840, 420), [rect((120, 120)), {"type": "Image", "color": CREAM, "cornerRadius": 60},
                                         {"type": "Button", "onClick": [{"target": p, "method": "CloseAd"}]}],
                 [text("Label", "X", (0, 0), (120, 120), 56, NAVY, True)])
    # What an interstitial shows where a real network's advert would be.
    art = node("Sample", (0, -150), [rect((1100, 300))], [
        coin("Coin1", (-260, 30), 150), coin("Coin2", (0, 30), 190), coin("Coin3", (260, 30), 150),
        text("Caption", "The network's advert plays here. Close it to go on.", (0, -120),
             (1100, 60), 40, SECONDARY)])
    card = panel("Card", (0, 60), (1300, 760), NAVY, 28, [
        text("Network", "AdMob", (0, 250), (1200, 120), 96, WHITE, True),
        text("Kind", "Test advert", (0, 130), (1200, 80), 64, SECONDARY, True),
        ring, art,
    ])
    screen = stretch("Panel", AD_BACK, [card, close], active=False)
    # A network's advert covers everything the game draws, the exit prompt (320) included.
    return {"name": "AdOverlay", "components": [full_rect(), {"type": "Canvas", "sortingOrder": 330},
                                                {"type": "TestAdOverlay", "Panel": panel_path,
                                                 "NetworkLabel": panel_path + "/Card/Network",
                                                 "KindLabel": panel_path + "/Card/Kind",
                                                 "Countdown": panel_path + "/Card/Ring/Countdown",
                                                 "CountdownRing": panel_path + "/Card/Ring",
                                                 "CountdownFill": panel_path + "/Card/Ring/Fill",
                                                 "InterstitialArt": panel_path + "/Card/Sample"}],
            "children": [screen]}


def toasts():
    p = R + "/Toasts"
    slots = []
    for i in range(3):
        slots.append(node("Toast%d" % (i + 1), (0, -400 + i * 100),
                          [rect((1100, 84)), {"type": "Image", "color": TOAST, "cornerRadius": 42,
                                              "raycastTarget": False}],
                          [text("Text", "", (0, 0), (1060, 84), 36, NAVY)], active=False))
    # The phone's toasts are read over everything.
    return {"name": "Toasts", "components": [full_rect(), {"type": "Canvas", "sortingOrder": 340},
                                             {"type": "ToastOverlay",
                                              "Slots": [p + "/Toast%d" % (i + 1) for i in range(3)]}],
            "children": slots}


def kit_screens():
    return {"version": 1, "object": {
        "name": R,
        "components": [{"type": "Canvas", "sortingOrder": 300}, {"type": "KeepAlive"}],
        "children": [
            {"name": "AdController", "components": [{"type": "AdController"}]},
            {"name": "CallbacksController", "components": [{"type": "CallbacksController"}]},
            welcome_gift(), reward_popup(), toasts(), ad_overlay()]}}


write("prefabs/KitScreens.json", kit_screens())
