#!/usr/bin/env python3
"""Writes the kit's two promotion screens as prefabs of the start-up scene:
assets/prefabs/MenuAdPage.json (the full-screen menu advert) and assets/prefabs/LCMoreGames.json
(the more-games strip beside the level-complete and level-fail panels). Their pictures come from
the feeds at run time; these files hold the frames around them. Run from anywhere."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scenes"))
import ui_nodes as ui  # noqa: E402
from ui_nodes import CREAM, DIMMER, NAVY, ORANGE, SECONDARY, call, rect, write  # noqa: E402

SLOT = "#2b3550ff"
ENTRIES = 10  # as many as the common feed can name


def node(name, pos, components, children=None, active=True):
    n = ui.node(name, pos, components)
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, value, pos, size, font, color, bold=True):
    return node(name, pos, [rect(size), ui.label(value, font, color, bold)])


def image(color, radius=0, raycast=True):
    return ui.image(color, radius or None, raycast)


def click(target, method, arg=None):
    return {"type": "Button", "onClick": [call(target, method, arg)]}


def menu_ad_page():
    root = "MenuAdCanvas"
    page = root + "/MenuAd"
    card = page + "/Card"
    # The picture starts clear: the page fades it in when it shows.
    picture = node("MenuAdClick", (0, -20), [rect((1280, 720)), image("#ffffff00"),
                                             click(page, "MenuAdClick"), {"type": "ButtonSound"}])
    close = node("Close", (655, 425), [rect((120, 120)), image(ORANGE, 60), click(page, "Close"),
                                       {"type": "ButtonSound"}],
                 [label("Label", "X", (0, 0), (110, 110), 56, NAVY)])
    card_node = node("Card", (0, 0), [rect((1360, 900)), image(NAVY, 36)], [
        label("Heading", "NEW FROM THE MAKERS OF OVERHILL", (0, 400), (1100, 70), 40, CREAM),
        picture,
        label("Hint", "Tap the picture to play", (-480, -415), (500, 50), 30, SECONDARY, False),
        close])
    return {"version": 1, "object": {
        "name": root, "components": [{"type": "Canvas", "sortingOrder": 60}, {"type": "KeepAlive"}],
        "children": [node("MenuAd", (0, 0), [
            rect((0, 0), ([0, 0], [1, 1])),
            {"type": "MenuAdPage", "MenuAdImg": card + "/MenuAdClick", "CloseBtn": card + "/Close"}], [
            node("Shade", (0, 0), [rect((0, 0), ([0, 0], [1, 1])), image(DIMMER)]),
            card_node])]}}


def more_games_strip():
    root = "MoreGamesCanvas"
    strip = root + "/LCMoreGames"
    card = strip + "/Card"
    entries = []
    for i in range(ENTRIES):
        # Each entry is named by the operation its button calls and passes its slot, from 0.
        entries.append(node(f"MGBtnClick{i + 1}", (0, -25), [
            rect((380, 238)), image(SLOT, 20), click(strip, "MGBtnClick", i), {"type": "ButtonSound"}], [
            node("Picture", (0, 0), [rect((380, 238)), image("#ffffff00", raycast=False)]),
            node("Play", (0, -165), [rect((240, 64)), image(ORANGE, 32, raycast=False)],
                 [label("Label", "PLAY FREE", (0, 0), (230, 60), 30, NAVY)])], active=False))
    return {"version": 1, "object": {
        "name": root, "components": [{"type": "Canvas", "sortingOrder": 40}, {"type": "KeepAlive"}],
        "children": [node("LCMoreGames", (730, 0), [
            rect((420, 520)),
            {"type": "LCMoreGames", "MGList": [card + f"/MGBtnClick{i + 1}" for i in range(ENTRIES)]}], [
            node("Card", (0, 0), [rect((420, 520)), image(NAVY, 28)],
                 [label("Heading", "MORE GAMES", (0, 200), (400, 70), 40, CREAM)] + entries)])]}}


write("prefabs/MenuAdPage.json", menu_ad_page())
write("prefabs/LCMoreGames.json", more_games_strip())
