"""Far scenery as flat shapes behind the play plane: a sun or moon, drifting clouds, mountain
ridges, hills and silhouettes (forest, mesas, a city), with trees and cacti in front. Used by
make_main_game.py for the level backgrounds and by tools/scenes/make_screens.py for the menu.

Every wide area is a "Ground" shape: the renderer fills it as axis-aligned slabs with a thin
sliver along each slope, where a polygon of the same size would be cut into long rotated
triangles that the software renderer fills several times slower. Nothing here has a collider.
The layouts come from seeded random draws, so a regenerated scene is the same file.
"""
import math
import random

CAMERA_Y = 3.0                       # the chase camera's usual height over the road
CAMERA_Z = -12.0
TAN_HALF_FOV = math.tan(math.radians(30))
SKY_Z = 600.0  # sun and moon: far enough to barely move, near enough for the far clip plane
ASPECT = 16 / 9


def screen_y(z, f, camera_y=CAMERA_Y):
    """World height at depth z that the camera sees at f (-1 bottom edge, 1 top edge)."""
    return camera_y + f * (z - CAMERA_Z) * TAN_HALF_FOV


def half_width(z, camera_z=CAMERA_Z):
    return (z - camera_z) * TAN_HALF_FOV * ASPECT


def rgba(c):
    c = c.lstrip("#")
    if len(c) == 6:
        c += "ff"
    return [int(c[i:i + 2], 16) for i in (0, 2, 4, 6)]


def mix(colour, towards, t):
    """colour moved t of the way to towards: far layers are painted already faded into the
    sky's haze, so no fog is needed at run time."""
    a, b = rgba(colour), rgba(towards)
    out = [round(a[i] + (b[i] - a[i]) * t) for i in range(3)] + [a[3]]
    return "#" + "".join(f"{v:02x}" for v in out)


def alpha(colour, a):
    return colour[:7] + f"{round(a * 255):02x}"


def shape(kind, layer, order, **fields):
    c = {"type": "ShapeRenderer", "kind": kind, "sortingLayer": layer, "sortingOrder": order}
    c.update(fields)
    return c


def obj(name, position, components=None, children=None, **extra):
    o = {"name": name, "position": [round(v, 3) for v in position]}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def ground(name, z, points, colour, order, layer=-1):
    pts = [[round(x, 2), round(y, 2)] for x, y in points]
    return obj(name, (0, 0, z), [shape("Ground", layer, order, points=pts, fillColor=colour)])


# ---- profiles: lists of (x, y) running left to right ------------------------------------

def rolling(rng, x0, x1, base, amp, spacing):
    """Smooth rounded crests (cosine eased between random heights)."""
    crests = []
    x = x0
    while x < x1 + spacing:
        crests.append((x, base + amp * rng.uniform(0.2, 1.0)))
        x += spacing * rng.uniform(0.6, 1.4)
    pts = []
    for (xa, ya), (xb, yb) in zip(crests, crests[1:]):
        n = max(2, int((xb - xa) / (spacing / 6)))
        for j in range(n):
            t = j / n
            pts.append((xa + (xb - xa) * t, ya + (yb - ya) * (1 - math.cos(math.pi * t)) / 2))
    pts.append(crests[-1])
    return pts


def peaks(rng, x0, x1, base, amp, spacing):
    """Mountains: sharp summits and valleys, each flank broken by midpoint displacement."""
    keys = []
    x, up = x0, True
    while x < x1 + spacing:
        h = base + (amp * rng.uniform(0.55, 1.0) if up else amp * rng.uniform(0.05, 0.35))
        keys.append((x, h))
        x += spacing * rng.uniform(0.35, 0.65)
        up = not up
    pts = [keys[0]]
    for a, b in zip(keys, keys[1:]):
        seg = [a, b]
        for level in range(3):
            rough = abs(b[1] - a[1]) * 0.18 / (level + 1)
            out = [seg[0]]
            for p, q in zip(seg, seg[1:]):
                mid = ((p[0] + q[0]) / 2 + rng.uniform(-0.1, 0.1) * (q[0] - p[0]),
                       (p[1] + q[1]) / 2 + rng.uniform(-rough, rough))
                out += [mid, q]
            seg = out
        pts += seg[1:]
    return pts, keys


def mesas(rng, x0, x1, base, amp, spacing):
    """Flat-topped buttes with steep, stepped sides over a low plain."""
    pts = [(x0, base)]
    x = x0
    while x < x1:
        gap = spacing * rng.uniform(0.3, 0.9)
        width = spacing * rng.uniform(0.5, 1.4)
        top = base + amp * rng.uniform(0.45, 1.0)
        ledge = base + (top - base) * rng.uniform(0.35, 0.6)
        x += gap
        pts += [(x, base), (x + width * 0.06, ledge), (x + width * 0.14, ledge),
                (x + width * 0.2, top), (x + width * 0.8, top), (x + width * 0.86, ledge),
                (x + width * 0.92, ledge), (x + width, base)]
        x += width
    pts.append((x + spacing, base))
    return pts


def skyline(rng, x0, x1, base, amp, width):
    """City blocks: flat roofs of random heights, a few with a spire. Returns the outline and
    the blocks (x, w, top) for the windows."""
    pts, blocks = [(x0, base)], []
    x = x0
    while x < x1:
        w = width * rng.uniform(0.6, 1.6)
        top = base + amp * rng.uniform(0.25, 1.0)
        pts += [(x, top), (x + w, top)]
        blocks.append((x, w, top))
        if rng.random() < 0.18:
            mid = x + w / 2
            pts[-1:-1] = [(mid - 0.5, top), (mid - 0.5, top + amp * 0.25), (mid + 0.5, top + amp * 0.25),
                          (mid + 0.5, top)]
        x += w + (width * 0.15 if rng.random() < 0.3 else 0)
        pts.append((x, base + amp * 0.1))
    pts.append((x + width, base))
    return pts, blocks


def spires(outline):
    """The spires of a skyline outline: (left x, foot, tip) of each one unit wide step up and
    down."""
    out = []
    for a, b, c, d in zip(outline, outline[1:], outline[2:], outline[3:]):
        if a[0] == b[0] and c[0] == d[0] and abs(c[0] - b[0] - 1.0) < 1e-6 and b[1] > a[1] \
                and b[1] == c[1] and d[1] == a[1]:
            out.append((a[0], a[1], b[1]))
    return out


def conifers(rng, x0, x1, base, amp, spacing):
    """A forest edge of pointed treetops."""
    pts = [(x0, base)]
    x = x0
    while x < x1:
        w = spacing * rng.uniform(0.7, 1.3)
        h = amp * rng.uniform(0.55, 1.0)
        pts += [(x + w * 0.5, base + h), (x + w, base + amp * rng.uniform(0.0, 0.15))]
        x += w
    pts.append((x + spacing, base))
    return pts


def surface_y(points, x):
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        if xa <= x <= xb and xb > xa:
            return ya + (yb - ya) * (x - xa) / (xb - xa)
    return points[-1][1]


# ---- objects ----------------------------------------------------------------------------

def sun(name, position, radius, colour, glow, layer=-2):
    x, y, z = position
    return obj(name, (x, y, z), children=[
        obj("Glow", (0, 0, 0), [shape("Circle", layer, 0, radius=radius * 2.1, segments=28,
                                      fillColor=alpha(glow, 0.18))]),
        obj("Halo", (0, 0, 0), [shape("Circle", layer, 1, radius=radius * 1.45, segments=28,
                                      fillColor=alpha(glow, 0.35))]),
        obj("Disc", (0, 0, 0), [shape("Circle", layer, 2, radius=radius, segments=28,
                                      fillColor=colour)])])


def moon(name, position, radius, colour, shade, glow, layer=-2):
    s = sun(name, position, radius, colour, glow, layer)
    for i, (dx, dy, r) in enumerate([(-0.3, 0.25, 0.22), (0.35, -0.1, 0.16), (-0.05, -0.4, 0.12)]):
        s["children"].append(obj(f"Crater{i}", (dx * radius, dy * radius, 0), [
            shape("Circle", layer, 3, radius=r * radius, segments=12, fillColor=shade)]))
    return s


def cloud(name, x, y, size, colour, shade, rng, order):
    """Round puffs on a flat base; a darker underside gives it volume. Only circles, so the
    slow turn that carries the clouds along does not show."""
    puffs = []
    n = rng.randint(3, 5)
    for i in range(n):
        t = (i + 0.5) / n - 0.5
        r = size * (0.32 + 0.22 * (1 - abs(t) * 1.6) * rng.uniform(0.7, 1.2))
        puffs.append((t * size * 1.6, r * 0.35, r))
    children = []
    for i, (px, py, r) in enumerate(puffs):
        children.append(obj(f"Shade{i}", (px, py - r * 0.18, 0), [
            shape("Circle", -2, order, radius=r, segments=14, fillColor=shade)]))
    for i, (px, py, r) in enumerate(puffs):
        children.append(obj(f"Puff{i}", (px, py, 0), [
            shape("Circle", -2, order + 1, radius=r * 0.96, segments=14, fillColor=colour)]))
    return obj(name, (x, y, 0), children=children)


def cloud_bank(name, z, x0, x1, f_low, f_high, size, colour, shade, seed, speed=2.5,
               order=4):
    """Clouds spread over [x0, x1] at depth z, carried leftwards at about speed units a
    second: they hang from a centre far below that turns very slowly, so they drift along an
    arc too wide to see as one."""
    rng = random.Random(seed)
    radius = 20000.0
    clouds, x, i = [], x0, 0
    while x < x1:
        y = screen_y(z, rng.uniform(f_low, f_high))
        clouds.append(cloud(f"Cloud{i}", x, y + radius, size * rng.uniform(0.7, 1.3), colour, shade,
                            rng, order))
        x += size * rng.uniform(2.2, 4.5)
        i += 1
    turn = speed / radius * 180 / math.pi / 50
    return obj(name, (0, -radius, z), [{"type": "Rotator", "rotationSpeed": round(turn, 8),
                                        "Axis": [0, 0, 1]}], clouds)


def snowcaps(keys, colour, amp, base, order):
    """A cap on each summit high enough to hold snow: the flanks' top fifth, its lower edge
    jagged."""
    caps = []
    for i in range(1, len(keys) - 1):
        (xl, yl), (x, y), (xr, yr) = keys[i - 1], keys[i], keys[i + 1]
        if y < base + amp * 0.7 or y < yl or y < yr:
            continue
        d = (y - base) * 0.22
        tl = d / (y - yl)
        tr = d / (y - yr)
        lx, ly = x + (xl - x) * tl, y - d
        rx, ry = x + (xr - x) * tr, y - d
        pts = [[x, y], [lx, ly]]
        for k in range(1, 4):
            t = k / 4
            pts.append([lx + (rx - lx) * t, ly + (d * 0.35 if k % 2 else -d * 0.1)])
        pts.append([rx, ry])
        caps.append(pts)
    return caps


def round_tree(name, x, y, h, trunk, crown, light, order, layer=-1):
    return obj(name, (x, y, 0), children=[
        obj("Trunk", (0, h * 0.25, 0), [shape("Rectangle", layer, order, size=[h * 0.12, h * 0.5],
                                              fillColor=trunk)]),
        obj("Crown", (0, h * 0.68, 0), [shape("Circle", layer, order, radius=h * 0.34,
                                              segments=16, fillColor=crown)]),
        obj("Light", (-h * 0.1, h * 0.78, 0), [shape("Circle", layer, order, radius=h * 0.17,
                                                     segments=12, fillColor=light)])])


def pine(name, x, y, h, trunk, crown, order, layer=-1):
    w = h * 0.42
    return obj(name, (x, y, 0), children=[
        obj("Trunk", (0, h * 0.1, 0), [shape("Rectangle", layer, order, size=[h * 0.08, h * 0.2],
                                             fillColor=trunk)]),
        obj("Crown", (0, 0, 0), [shape("Polygon", layer, order, fillColor=crown, points=[
            [-w, h * 0.18], [w, h * 0.18], [w * 0.45, h * 0.5], [w * 0.7, h * 0.5],
            [0, h], [-w * 0.7, h * 0.5], [-w * 0.45, h * 0.5]])])])


def cactus(name, x, y, h, colour, order, layer=-1):
    w = h * 0.16
    parts = [("Stem", (0, h / 2), (w, h)),
             ("ArmL", (-w * 1.4, h * 0.55), (w * 0.8, h * 0.38)),
             ("JoinL", (-w * 0.8, h * 0.4), (w * 1.4, w * 0.7)),
             ("ArmR", (w * 1.4, h * 0.7), (w * 0.8, h * 0.3)),
             ("JoinR", (w * 0.8, h * 0.58), (w * 1.4, w * 0.7))]
    return obj(name, (x, y, 0), children=[
        obj(n, (px, py, 0), [shape("Rectangle", layer, order, size=[sx, sy], fillColor=colour)])
        for n, (px, py), (sx, sy) in parts])


def blossom_tree(name, x, y, h, trunk, pinks, order, layer=-1):
    children = [obj("Trunk", (0, h * 0.3, 0), [shape("Rectangle", layer, order,
                                                     size=[h * 0.1, h * 0.6], fillColor=trunk)])]
    for i, (dx, dy, r) in enumerate([(-0.22, 0.62, 0.26), (0.22, 0.66, 0.25), (0, 0.8, 0.3)]):
        children.append(obj(f"Bloom{i}", (dx * h, dy * h, 0), [
            shape("Circle", layer, order, radius=r * h, segments=14, fillColor=pinks[i % len(pinks)])]))
    return obj(name, (x, y, 0), children=children)


# ---- the variants -------------------------------------------------------------------------

def span(z, x_min, x_max, fly_in=True):
    """The x range a layer at depth z must cover while the camera travels x_min..x_max
    (starting 150 units back when it flies in)."""
    left = x_min - (half_width(z, -150.0 if fly_in else CAMERA_Z)) - 10
    right = x_max + half_width(z) + 10
    return left, right


def layer_group(name, children, active):
    o = {"name": name, "children": children}
    if not active:
        o["active"] = False
    return o


def meadow(fog, x_min=-60.0, x_max=720.0, active=True, fly_in=True, name="Meadow",
           cloud_band=(0.2, 0.75), summits=0.42, sun_at=(400, 0.4), upwind=200):
    """Noon: a high sun, white clouds, blue snowy mountains, green hills, a pine forest and
    round trees in front. cloud_band and summits are screen heights (-1 bottom, 1 top), sun_at
    the sun's x from x_min and its screen height; upwind how far the clouds reach beyond the
    right edge, to keep coming in for that many units of drift."""
    rng = random.Random(11)
    kids = [sun("Sun", (x_min + sun_at[0], screen_y(SKY_Z, sun_at[1]), SKY_Z), 37, "#fff6cf", "#fffbe6")]
    z = 450
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(cloud_bank("Clouds", z, l, r + upwind, *cloud_band, 34, "#ffffff", "#dceaf6", 3))
    z = 320
    l, r = span(z, x_min, x_max, fly_in)
    base, amp = screen_y(z, -0.2), (screen_y(z, summits) - screen_y(z, -0.2))
    pts, keys = peaks(rng, l, r, base, amp, 90)
    kids.append(ground("Mountains", z, pts + [(r + 50, base)], mix("#6f8fbf", fog, 0.45), 0))
    for i, cap in enumerate(snowcaps(keys, "#f4f8ff", amp, base, 1)):
        kids.append(obj(f"Snow{i}", (0, 0, z - 1), [shape("Polygon", -1, 1, points=[
            [round(a, 2), round(b, 2)] for a, b in cap], fillColor=mix("#f4f8ff", fog, 0.3))]))
    z = 140
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(ground("Hills", z, rolling(rng, l, r, screen_y(z, -0.25), screen_y(z, 0.08) -
                                           screen_y(z, -0.25), 60), mix("#74c69d", fog, 0.35), 2))
    z = 60
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(ground("Forest", z, conifers(rng, l, r, screen_y(z, -0.3), screen_y(z, 0.02) -
                                             screen_y(z, -0.3), 3.2), mix("#2d6a4f", fog, 0.3), 3))
    z = 28
    l, r = span(z, x_min, x_max, fly_in)
    near = rolling(rng, l, r, screen_y(z, -0.3), screen_y(z, -0.08) - screen_y(z, -0.3), 30)
    kids.append(ground("Meadow", z, near, mix("#52b788", fog, 0.12), 4))
    trees, x, i = [], l, 0
    while x < r:
        h = rng.uniform(3.5, 6.5)
        y = surface_y(near, x) - 0.3
        if rng.random() < 0.45:
            trees.append(pine(f"Pine{i}", x, y, h * 1.2, "#5c4033", mix("#1b4332", fog, 0.12), 5))
        else:
            trees.append(round_tree(f"Tree{i}", x, y, h, "#6f4518", mix("#2d6a4f", fog, 0.12),
                                    mix("#40916c", fog, 0.12), 5))
        x += rng.uniform(7, 22)
        i += 1
    kids.append(obj("Trees", (0, 0, z - 0.5), children=trees))
    return layer_group(name, kids, active)


def canyon(fog, x_min=-60.0, x_max=720.0, active=True, fly_in=True):
    """Dusk: a big low sun, warm clouds, layered red mesas and cacti."""
    rng = random.Random(23)
    kids = [sun("Sun", (x_min + 250, screen_y(SKY_Z, 0.05), SKY_Z), 63, "#ffd166", "#ffb347")]
    z = 500
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(cloud_bank("Clouds", z, l, r + 200, 0.3, 0.8, 40, "#f9c6a6", "#e59a84", 5))
    z = 330
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(ground("FarMesas", z, mesas(rng, l, r, screen_y(z, -0.18), screen_y(z, 0.2) -
                                            screen_y(z, -0.18), 70), mix("#b5655a", fog, 0.5), 0))
    z = 150
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(ground("Mesas", z, mesas(rng, l, r, screen_y(z, -0.25), screen_y(z, 0.16) -
                                         screen_y(z, -0.25), 40), mix("#c8553d", fog, 0.32), 2))
    z = 65
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(ground("Dunes", z, rolling(rng, l, r, screen_y(z, -0.3), screen_y(z, -0.12) -
                                           screen_y(z, -0.3), 25), mix("#d4774a", fog, 0.2), 3))
    z = 30
    l, r = span(z, x_min, x_max, fly_in)
    near = mesas(rng, l, r, screen_y(z, -0.32), screen_y(z, -0.05) - screen_y(z, -0.32), 18)
    kids.append(ground("Buttes", z, near, mix("#9c3d2e", fog, 0.1), 4))
    cacti, x, i = [], l, 0
    while x < r:
        cacti.append(cactus(f"Cactus{i}", x, surface_y(near, x) - 0.2, rng.uniform(2.5, 4.5),
                            mix("#3f6b3a", fog, 0.12), 5))
        x += rng.uniform(9, 26)
        i += 1
    kids.append(obj("Cacti", (0, 0, z - 0.5), children=cacti))
    return layer_group("Canyon", kids, active)


def blossom(fog, x_min=-60.0, x_max=720.0, active=True, fly_in=True):
    """Dawn: a pale moon still up, pink clouds, lavender peaks, a city waking with lit
    windows, and blossom trees on the nearest hills."""
    rng = random.Random(37)
    kids = [moon("Moon", (x_min - 170, screen_y(SKY_Z, 0.45), SKY_Z), 30, "#fff4f8", "#f1d3e2",
                 "#ffffff")]
    z = 450
    l, r = span(z, x_min, x_max, fly_in)
    kids.append(cloud_bank("Clouds", z, l, r + 200, 0.15, 0.7, 30, "#fff0f5", "#f3c4d6", 7))
    z = 330
    l, r = span(z, x_min, x_max, fly_in)
    base, amp = screen_y(z, -0.2), screen_y(z, 0.3) - screen_y(z, -0.2)
    pts, _ = peaks(rng, l, r, base, amp, 110)
    kids.append(ground("Peaks", z, pts + [(r + 50, base)], mix("#9d8bd1", fog, 0.45), 0))
    z = 110
    l, r = span(z, x_min, x_max, fly_in)
    # Each block its own upright rectangle, reaching well below the hills in front: a stepped
    # ground outline of the same city costs the renderer several times more.
    outline, blocks = skyline(rng, l, r, screen_y(z, -0.3), screen_y(z, 0.1) - screen_y(z, -0.3), 7)
    foot = screen_y(z, -0.7)
    city = mix("#6d5a9e", fog, 0.3)
    kids.append(obj("City", (0, 0, z), children=[
        obj(f"Block{i}", (bx + bw / 2, (top + foot) / 2, 0), [
            shape("Rectangle", -1, 2, size=[round(bw, 2), round(top - foot, 2)], fillColor=city)])
        for i, (bx, bw, top) in enumerate(blocks)] + [
        obj(f"Spire{i}", (x0 + 0.5, (y0 + y1) / 2, 0), [
            shape("Rectangle", -1, 2, size=[1.0, round(y1 - y0, 2)], fillColor=city)])
        for i, (x0, y0, y1) in enumerate(spires(outline))]))
    windows, k = [], 0
    for bx, bw, top in blocks:
        cols = max(1, int(bw / 1.8))
        rows = int((top - screen_y(z, -0.22)) / 2.2)
        for row in range(rows):
            for col in range(cols):
                if rng.random() < 0.22:
                    wx = bx + (col + 0.5) * bw / cols
                    wy = top - 1.4 - row * 2.2
                    windows.append(obj(f"W{k}", (wx, wy, 0), [shape(
                        "Rectangle", -1, 3, size=[0.8, 1.1], fillColor=mix("#ffd6a5", fog, 0.2))]))
                    k += 1
    kids.append(obj("Windows", (0, 0, z - 0.5), children=windows))
    z = 30
    l, r = span(z, x_min, x_max, fly_in)
    near = rolling(rng, l, r, screen_y(z, -0.3), screen_y(z, -0.06) - screen_y(z, -0.3), 26)
    kids.append(ground("Hills", z, near, mix("#b79ccf", fog, 0.1), 4))
    trees, x, i = [], l, 0
    while x < r:
        trees.append(blossom_tree(f"Tree{i}", x, surface_y(near, x) - 0.3, rng.uniform(3.5, 6),
                                  "#6b4f4f", ["#ff8fab", "#ffb3c6", "#fb6f92"], 5))
        x += rng.uniform(8, 20)
        i += 1
    kids.append(obj("Trees", (0, 0, z - 0.5), children=trees))
    return layer_group("Blossom", kids, active)
