"""The pieces the canvas generators build their scene and prefab files from: the palette of
docs/look.md, rect transforms, labels, images, buttons' calls and the objects that hold them, and
writing a file under assets/. Each generator imports it (tools/scenes and tools/kit) and keeps
only its own layouts and defaults.

An object's keys come out in one order: name, then "active" when given, position, components,
then children when given."""
import json
import os

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# The palette of docs/look.md, with alpha.
NAVY = "#1f2a44ff"
CREAM = "#f4f1eaff"
ORANGE = "#ff9f1cff"
TEAL = "#2ec4b6ff"
DANGER = "#e0483eff"
WHITE = "#ffffffff"
SECONDARY = "#c9d3e3ff"
GOLD = "#f2b632ff"
DIMMER = "#0b133099"
RING_BACK = "#ffffff40"
MUTED = "#8a93a6ff"

# Anchors that stretch a rect over its whole parent.
FULL = ([0, 0], [1, 1])


def rect(size, anchor=None):
    r = {"type": "RectTransform", "sizeDelta": list(size)}
    if anchor:
        r["anchorMin"], r["anchorMax"] = anchor
    return r


def full_rect():
    return rect((0, 0), FULL)


def node(name, pos, comps, children=None, active=None):
    """An object at a position; pos None leaves the position out."""
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0]
    o["components"] = comps
    if children is not None:
        o["children"] = children
    return o


def label(value, font, color, bold=False, align=None):
    """A text component; labels never take the pointer."""
    t = {"type": "Text", "text": value, "fontSize": font, "color": color, "bold": bold,
         "raycastTarget": False}
    if align:
        t["alignment"] = align
    return t


def text(name, value, pos, size, font=40, color=NAVY, bold=False, align=None, active=None,
         extra=None):
    return node(name, pos, [rect(size), label(value, font, color, bold, align)] + (extra or []),
                active=active)


def image(color, radius=None, raycast=None):
    img = {"type": "Image", "color": color}
    if raycast is not None:
        img["raycastTarget"] = raycast
    if radius is not None:
        img["cornerRadius"] = radius
    return img


def sprite(path):
    return {"type": "Image", "sprite": path, "raycastTarget": False}


def panel(name, pos, size, color, radius=28, children=None, extra=None, active=None):
    return node(name, pos, [rect(size), image(color, radius)] + (extra or []), children or [], active)


def stretch(name, color, children=None, extra=None, active=None, raycast=True):
    """A full-size image over the parent: a backdrop, a dimmer, a page."""
    return node(name, None, [full_rect(), image(color, raycast=raycast)] + (extra or []),
                children or [], active)


def call(target, method, arg=None, component=None):
    """One entry of a button's onClick list."""
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    if component:
        c["component"] = component
    return c


def write(rel, doc):
    """Writes doc as assets/REL, one space an indent level, ending in a newline."""
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))
