#!/usr/bin/env python3
"""Draws the pictures the sample feeds name: the menu advert and the four more-games cards, each
a flat poster of one of the studio's other games (sky, sun, two hill layers, the vehicle, the
title in thick rounded strokes). Standard library only. Run from the repository root:
    python3 tools/kit/make_feed_pictures.py      # writes assets/feeds/pictures/*.png
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from make_sprites import hex_colour, write_png  # noqa: E402

SAMPLES = 3

# Letters as strokes on a 4 x 6 grid (x right, y up), drawn as capsules.
_ARC_D = [(0, 0), (2, 0), (3.2, 0.8), (4, 2.2), (4, 3.8), (3.2, 5.2), (2, 6), (0, 6)]
_BOWL_TOP = [(0, 6), (3, 6), (4, 5.2), (4, 3.8), (3, 3), (0, 3)]
_O = [(2, 6), (3.4, 5.5), (4, 4), (4, 2), (3.4, 0.5), (2, 0), (0.6, 0.5), (0, 2), (0, 4),
      (0.6, 5.5), (2, 6)]
_C = [(4, 5.2), (3, 6), (1.4, 6), (0.3, 5), (0, 3), (0.3, 1), (1.4, 0), (3, 0), (4, 0.8)]
_S = [(4, 5.3), (3, 6), (1, 6), (0, 5), (0.3, 3.6), (3.7, 2.4), (4, 1), (3, 0), (1, 0), (0, 0.7)]
_U = [(0, 6), (0, 1.6), (0.8, 0.3), (2, 0), (3.2, 0.3), (4, 1.6), (4, 6)]
LETTERS = {
    "A": [[(0, 0), (2, 6), (4, 0)], [(0.8, 2.2), (3.2, 2.2)]],
    "B": [[(0, 0), (0, 6)], _BOWL_TOP, [(0, 3), (3.2, 3), (4, 2.2), (4, 0.8), (3.2, 0), (0, 0)]],
    "C": [_C],
    "D": [[(0, 0), (0, 6)], _ARC_D],
    "E": [[(4, 6), (0, 6), (0, 0), (4, 0)], [(0, 3), (3, 3)]],
    "F": [[(4, 6), (0, 6), (0, 0)], [(0, 3), (3, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(2, 0), (2, 6)], [(0.8, 6), (3.2, 6)], [(0.8, 0), (3.2, 0)]],
    "K": [[(0, 0), (0, 6)], [(4, 6), (0, 2.4)], [(1.4, 3.6), (4, 0)]],
    "L": [[(0, 6), (0, 0), (4, 0)]],
    "N": [[(0, 0), (0, 6), (4, 0), (4, 6)]],
    "O": [_O],
    "P": [[(0, 0), (0, 6)], _BOWL_TOP],
    "R": [[(0, 0), (0, 6)], _BOWL_TOP, [(1.8, 3), (4, 0)]],
    "S": [_S],
    "T": [[(0, 6), (4, 6)], [(2, 6), (2, 0)]],
    "U": [_U],
    "V": [[(0, 6), (2, 0), (4, 6)]],
    "W": [[(0, 6), (1, 0), (2, 4), (3, 0), (4, 6)]],
    "X": [[(0, 0), (4, 6)], [(0, 6), (4, 0)]],
    "Y": [[(0, 6), (2, 3), (4, 6)], [(2, 3), (2, 0)]],
}


def title_segments(text, centre_x, base_y, height):
    """Capsule segments (x0, y0, x1, y1) of a title centred at centre_x, picture units (y down)."""
    unit = height / 6
    advance = 5.6 * unit
    width = advance * len(text) - 1.6 * unit
    x = centre_x - width / 2
    segs = []
    for ch in text:
        for stroke in LETTERS.get(ch, []):
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                segs.append((x + ax * unit, base_y - ay * unit, x + bx * unit, base_y - by * unit))
        x += advance
    return segs, (centre_x - width / 2 - height, base_y - height * 1.3,
                  centre_x + width / 2 + height, base_y + height * 0.3)


def seg_distance(px, py, s):
    x0, y0, x1, y1 = s
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy
    t = 0 if ll == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / ll))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


class Poster:
    """One picture: layers tested front to back; the first that covers a point paints it."""

    def __init__(self, w, h, sky, sun, far, near, ground, body, title, title_colour, shadow,
                 vehicle="car", badge=None):
        self.w, self.h = w, h
        self.sky = [hex_colour(c) for c in sky]
        self.sun = (hex_colour(sun[0]), sun[1], sun[2], sun[3])  # colour, x, y, radius (0..1)
        self.far, self.near, self.ground = hex_colour(far), hex_colour(near), hex_colour(ground)
        self.body = hex_colour(body)
        self.vehicle = vehicle
        self.stroke = h * 0.019
        self.segs, self.box = title_segments(title, w / 2, h * 0.25, h * 0.12)
        self.title_colour, self.shadow = hex_colour(title_colour), hex_colour(shadow)
        self.badge = badge  # (text, fill) drawn as a pill under the title
        if badge:
            self.badge_segs, self.badge_box = title_segments(badge[0], w / 2, h * 0.90, h * 0.055)

    def hill(self, x, base, amp, freq, phase):
        return self.h * (base + amp * math.sin(x / self.w * freq + phase)
                         + amp * 0.4 * math.sin(x / self.w * freq * 2.3 + phase * 1.7))

    def title(self, px, py):
        x0, y0, x1, y1 = self.box
        if not (x0 <= px <= x1 and y0 <= py <= y1 + self.stroke * 2):
            return None
        d = min(seg_distance(px, py, s) for s in self.segs)
        if d < self.stroke:
            return self.title_colour
        off = self.stroke * 0.55
        if min(seg_distance(px - off, py - off, s) for s in self.segs) < self.stroke:
            return self.shadow
        return None

    def pill(self, px, py):
        if not self.badge:
            return None
        cx, cy = self.w / 2, self.h * 0.875
        hw, hh = self.w * 0.17, self.h * 0.065
        qx = max(abs(px - cx) - (hw - hh), 0)
        if math.hypot(qx, py - cy) > hh:
            return None
        x0, y0, x1, y1 = self.badge_box
        if x0 <= px <= x1 and y0 <= py <= y1 + 4:
            if min(seg_distance(px, py, s) for s in self.badge_segs) < self.h * 0.011:
                return hex_colour("#1f2a44")
        return hex_colour(self.badge[1])

    def vehicle_at(self, px, py):
        """A flat vehicle resting on the near hill at 62% of the width."""
        vx = self.w * 0.62
        gy = self.hill(vx, 0.74, 0.035, 5, 2.0)
        s = self.h * 0.09
        lx, ly = (px - vx) / s, (gy - py) / s  # vehicle units, y up from the ground
        if not (-3 <= lx <= 3 and -0.2 <= ly <= 3.4):
            return None
        wheels = {"truck": [(-1.7, 0.75), (1.7, 0.75)], "boat": []}.get(self.vehicle, [(-1.5, 0.6), (1.5, 0.6)])
        for wx, wy in wheels:
            d = math.hypot(lx - wx, ly - wy)
            r = wy
            if d < r * 0.45:
                return hex_colour("#c9ced6")
            if d < r:
                return hex_colour("#2b2d33")
        if self.vehicle == "truck":
            if -2.6 <= lx <= 0.6 and 1.0 <= ly <= 2.4:
                return self.body
            if 0.6 <= lx <= 2.6 and 1.0 <= ly <= 3.0 - max(0, lx - 2.0):
                if 1.0 <= lx <= 2.1 and 2.0 <= ly <= 2.7:
                    return hex_colour("#bfe3f5")
                return self.body
            return None
        if self.vehicle == "boat":
            if ly < 1.3 and abs(lx) < 2.6 - (1.3 - ly) * 0.9 and ly > 0.1:
                return self.body
            if abs(lx + 0.3) < 0.9 and 1.3 <= ly <= 2.3:
                return hex_colour("#f4f1ea")
            return None
        # car and buggy: a body with a cabin and a window
        if -2.4 <= lx <= 2.4 and 0.6 <= ly <= 1.4:
            return self.body
        cab = 1.4 <= ly <= 2.3 and -1.3 + (ly - 1.4) * 0.3 <= lx <= 1.0 - (ly - 1.4) * 0.8
        if cab:
            if -1.0 <= lx <= 0.7 - (ly - 1.4) * 0.8 and 1.55 <= ly <= 2.15:
                return hex_colour("#bfe3f5")
            return self.body
        return None

    def shade(self, u, v):
        px, py = u * self.w, v * self.h
        for layer in (self.title, self.pill, self.vehicle_at):
            c = layer(px, py)
            if c:
                return c
        if py > self.hill(px, 0.74, 0.035, 5, 2.0):
            return self.ground if py > self.hill(px, 0.74, 0.035, 5, 2.0) + self.h * 0.03 else self.near
        if py > self.hill(px, 0.62, 0.06, 3, 0.5):
            return self.far
        colour, sx, sy, sr = self.sun
        d = math.hypot(u - sx, (v - sy) * self.h / self.w)
        if d < sr:
            return colour
        if d < sr * 1.5:
            return lerp(self.sky_at(v), colour, 0.25)
        return self.sky_at(v)

    def sky_at(self, v):
        top, horizon, bottom = self.sky
        return lerp(top, horizon, v / 0.62) if v < 0.62 else lerp(horizon, bottom, (v - 0.62) / 0.38)


def render(poster):
    rows = []
    w, h = poster.w, poster.h
    n = SAMPLES * SAMPLES
    for y in range(h):
        row = []
        for x in range(w):
            first = poster.shade((x + 0.5) / w, (y + 0.5) / h)
            corners = [poster.shade((x + 0.02) / w, (y + 0.02) / h), poster.shade((x + 0.98) / w, (y + 0.98) / h)]
            if all(c == first for c in corners):
                r, g, b, a = first
            else:  # an edge: smooth it with a grid of samples
                r = g = b = a = 0.0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        cr, cg, cb, ca = poster.shade((x + (sx + 0.5) / SAMPLES) / w, (y + (sy + 0.5) / SAMPLES) / h)
                        r, g, b, a = r + cr / n, g + cg / n, b + cb / n, a + ca / n
            row += [round(r * 255), round(g * 255), round(b * 255), round(a * 255)]
        rows.append(row)
    return rows


# The studio's other games, in the palettes of the game's own skies (docs/look.md).
POSTERS = {
    "menu-advert.png": lambda: Poster(960, 540, ("#2b3a67", "#f6a96b", "#f9d29d"),
                                      ("#ffd166", 0.2, 0.55, 0.09), "#c97b5a", "#e8a15f", "#b86a3c",
                                      "#2ec4b6", "DUNE RALLY", "#f4f1ea", "#1f2a44", "car",
                                      ("PLAY FREE", "#ff9f1c")),
    "more-games-1.png": lambda: Poster(400, 250, ("#0b1330", "#2c3e6b", "#45598a"),
                                       ("#f4f1ea", 0.16, 0.5, 0.06), "#8a9bb0", "#e8eef5", "#c9d3e3",
                                       "#e0483e", "SNOW TRUCK", "#ffffff", "#0b1330", "truck"),
    "more-games-2.png": lambda: Poster(400, 250, ("#4a90d9", "#bfe3f5", "#e8f6fb"),
                                       ("#ffd166", 0.85, 0.5, 0.07), "#2e86ab", "#1b6a8f", "#155a78",
                                       "#ff9f1c", "REEF BOAT", "#ffffff", "#1f2a44", "boat"),
    "more-games-3.png": lambda: Poster(400, 250, ("#8a9bb0", "#cdd6df", "#e2e7ec"),
                                       ("#f4f1ea", 0.2, 0.5, 0.05), "#6c7a89", "#5e9a6e", "#4c7d59",
                                       "#f2b632", "CITY TAXI", "#1f2a44", "#f4f1ea", "car"),
    "more-games-4.png": lambda: Poster(400, 250, ("#4a90d9", "#bfe3f5", "#e8f6fb"),
                                       ("#ffd166", 0.15, 0.5, 0.07), "#7fae95", "#5e9a6e", "#6b4a2f",
                                       "#ff9f1c", "HILL KART", "#ffffff", "#1f2a44", "car"),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("assets", "feeds", "pictures")
    os.makedirs(out, exist_ok=True)
    only = sys.argv[2:]
    for name, make in POSTERS.items():
        if only and name not in only:
            continue
        poster = make()
        write_png(os.path.join(out, name), poster.w, poster.h, render(poster))
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
