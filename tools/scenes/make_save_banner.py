#!/usr/bin/env python3
"""Writes the banner that tells the player progress is not being saved
(assets/prefabs/SaveBanner.json). The program puts one over every scene; it shows only while the
store cannot write what the player earns. It sits at the bottom centre, between the driving
controls and below the result cards, and takes no clicks, so play goes on under it. Colours and
type sizes follow docs/look.md. Run it again after changing the layout."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import ui_nodes as ui  # noqa: E402
from ui_nodes import DANGER, NAVY, SECONDARY, WHITE, rect, write  # noqa: E402

R = "SaveBanner"

WIDTH, HEIGHT = 620, 140
ICON = 52
MARGIN = 22
EDGE = 4  # the danger-coloured rim around the panel, so it stands out on navy pages too
PILL_W = 260


def node(name, pos, comps, children=None):
    return ui.node(name, pos, comps, children or [])


def image(color, radius):
    return {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": False}


def text(name, pos, size, font, color, bold=False, value="", align="MiddleLeft"):
    return node(name, pos, [rect(size), {"type": "Text", "text": value, "fontSize": font,
                                         "color": color, "bold": bold, "alignment": align,
                                         "raycastTarget": False}])


def banner():
    text_left = -WIDTH / 2 + MARGIN + ICON + 18
    text_width = WIDTH / 2 - MARGIN - text_left
    text_x = text_left + text_width / 2
    icon = node("Icon", (-WIDTH / 2 + MARGIN + ICON / 2, 0), [rect((ICON, ICON)), image(DANGER, ICON / 2)],
                [text("Mark", (0, 2), (ICON, ICON), 40, WHITE, True, "!", "MiddleCenter")])
    rim = node("Rim", (0, 0), [rect((WIDTH + 2 * EDGE, HEIGHT + 2 * EDGE)), image(DANGER, 28 + EDGE)])
    panel = node("Panel", (0, -540 + 20 + HEIGHT / 2), [rect((WIDTH, HEIGHT)), image(NAVY, 28)], [
        icon,
        text("Title", (text_x, 34), (text_width, 50), 40, WHITE, True),
        text("Detail", (text_x, -27), (text_width, 76), 30, SECONDARY),
    ])
    # The rim is drawn first, under the panel.
    frame = node("Frame", (0, 0), [rect((0, 0))], [dict(rim, position=panel["position"]), panel])
    # After a while the banner folds into this pill, out of the way of the buttons above it.
    pill_h = 60
    pill = node("Pill", (0, -540 + 20 + pill_h / 2), [rect((PILL_W, pill_h)), image(DANGER, pill_h / 2)], [
        text("Mark", (-PILL_W / 2 + 30, 1), (30, pill_h), 36, WHITE, True, "!", "MiddleCenter"),
        text("Label", (16, 0), (PILL_W - 60, pill_h), 30, WHITE, True, "", "MiddleCenter"),
    ])
    pill["active"] = False
    return {"name": R,
            "components": [{"type": "Canvas", "enabled": False, "sortingOrder": 1000},
                           {"type": "SaveBanner", "canvas": R, "full": R + "/Frame",
                            "title": R + "/Frame/Panel/Title",
                            "detail": R + "/Frame/Panel/Detail", "folded": R + "/Pill",
                            "foldedLabel": R + "/Pill/Label"}],
            "children": [frame, pill]}


def main():
    write("prefabs/SaveBanner.json", {"version": 1, "object": banner()})


if __name__ == "__main__":
    main()
