#!/usr/bin/env python3
"""Draws the game's small vector sprites as PNG files (standard library only).

Each sprite is a function of a point in [0, 1] x [0, 1] returning RGBA; edges are smoothed by
sampling 4 x 4 points per pixel. Run from the repository root:
    python3 tools/make_sprites.py            # writes assets/sprites/*.png
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(shade, width, height):
    """Averages shade over SAMPLES x SAMPLES points per pixel (premultiplied, then divided)."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / width
                    v = (y + (sy + 0.5) / SAMPLES) / height
                    cr, cg, cb, ca = shade(u, v)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            n = SAMPLES * SAMPLES
            if a > 0:
                row += [round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a / n * 255)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


CLEAR = (0, 0, 0, 0)


def coin(u, v):
    """A gold coin with a darker rim and a five-pointed star."""
    dx, dy = u - 0.5, v - 0.5
    d = math.hypot(dx, dy)
    if d > 0.48:
        return CLEAR
    if d > 0.41:
        return hex_colour("#c98a1b")
    angle = math.atan2(-dy, dx) - math.pi / 2
    # A star's outline radius at this angle: between the inner and outer points.
    sector = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    outer, inner = 0.30, 0.13
    t = abs(sector - 0.5) * 2
    star = inner + (outer - inner) * t ** 2.2
    if d < star:
        return hex_colour("#fff1b8")
    return hex_colour("#f2b632")


def wheel(u, v):
    """A tyre, a light rim and five spokes around a hub."""
    dx, dy = u - 0.5, v - 0.5
    d = math.hypot(dx, dy)
    if d > 0.49:
        return CLEAR
    if d > 0.36:
        return hex_colour("#2b2d33")
    if d > 0.31:
        return hex_colour("#c9ced6")
    if d < 0.08:
        return hex_colour("#e4e7ec")
    angle = math.atan2(dy, dx)
    spoke = min(abs(((angle - k * 2 * math.pi / 5) + math.pi) % (2 * math.pi) - math.pi) for k in range(5))
    if spoke * d < 0.025:
        return hex_colour("#c9ced6")
    return hex_colour("#3b3f47", 0.0 if d < 0.31 else 1.0)


def rounded_panel(u, v, radius=0.46):
    """White rounded square with corners of the given fraction; tinted when drawn. Its
    corners take half the picture, so a 9-slice keeps them whole at any size."""
    qx = max(abs(u - 0.5) - (0.5 - radius), 0)
    qy = max(abs(v - 0.5) - (0.5 - radius), 0)
    if math.hypot(qx, qy) > radius:
        return CLEAR
    # A faint darker band along the bottom gives the panel a lip.
    return (1.0, 1.0, 1.0, 1.0) if v < 0.9 else (0.86, 0.86, 0.86, 1.0)


def ring(u, v):
    """A white ring (the countdown dial's fill)."""
    d = math.hypot(u - 0.5, v - 0.5)
    return (1.0, 1.0, 1.0, 1.0) if 0.34 < d < 0.49 else CLEAR


SPRITES = {
    "coin.png": (coin, 128, 128),
    "wheel.png": (wheel, 128, 128),
    "panel.png": (rounded_panel, 64, 64),
    "ring.png": (ring, 128, 128),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, (shade, w, h) in SPRITES.items():
        write_png(os.path.join(out, name), w, h, render(shade, w, h))
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
