#!/usr/bin/env python3
"""Draws Quorvel's title picture and writes it as data/title.gif.

A 320x200 picture in 256 colours, GIF87a: the name QUORVEL over a dusk sky,
and below it a contoured site plan with a closed traverse, a north arrow and
a total station on its tripod sighting one of the traverse points.

Only the Python standard library is used: the scene is drawn in RGB with
anti-aliased shapes, reduced to 256 colours by median cut, and written by
the GIF87a and LZW writer below. The output is the same on every run.

    /usr/bin/python3 tools/make_title_picture.py [output.gif]
"""

import math
import os
import sys

WIDTH, HEIGHT = 320, 200
SKY_BOTTOM = 67  # first row of the site plan

# --- fonts -----------------------------------------------------------------

# The name, 11 cells high and 2 cells a stroke; drawn smooth by interpolating the cells.
BIG_FONT = {
    "Q": ["..#####...", ".#######..", "###...###.", "##.....##.", "##.....##.", "##.....##.",
          "##..##.##.", "##...####.", "###...###.", ".########.", "..#####.##"],
    "U": ["##.....##", "##.....##", "##.....##", "##.....##", "##.....##", "##.....##",
          "##.....##", "##.....##", "###...###", ".#######.", "..#####.."],
    "O": ["..#####..", ".#######.", "###...###", "##.....##", "##.....##", "##.....##",
          "##.....##", "##.....##", "###...###", ".#######.", "..#####.."],
    "R": ["#######..", "########.", "##....###", "##.....##", "##....###", "########.",
          "#######..", "##..###..", "##...###.", "##....###", "##.....##"],
    "V": ["##.....##", "##.....##", "###...###", ".##...##.", ".##...##.", ".###.###.",
          "..##.##..", "..##.##..", "..#####..", "...###...", "....#...."],
    "E": ["########", "########", "##......", "##......", "##......", "#######.",
          "#######.", "##......", "##......", "########", "########"],
    "L": ["##......", "##......", "##......", "##......", "##......", "##......",
          "##......", "##......", "##......", "########", "########"],
}

# Captions and labels: 5x7 cells, one string of 7 rows of 5 bits a glyph.
SMALL_FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}

# --- the canvas: RGB in floats, with coverage blending -----------------------

canvas = [[(0.0, 0.0, 0.0)] * WIDTH for _ in range(HEIGHT)]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def blend(x, y, colour, alpha):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT and alpha > 0:
        row = canvas[y]
        row[x] = mix(row[x], colour, min(alpha, 1.0))


def coverage(distance, half_width):
    """How much of a pixel lies within half_width of a shape's centre line."""
    return max(0.0, min(1.0, half_width + 0.5 - distance))


def clamp01(v):
    return max(0.0, min(1.0, v))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else clamp01(((px - ax) * dx + (py - ay) * dy) / length2)
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def draw_segment(a, b, half_width, colour, alpha=1.0):
    (ax, ay), (bx, by) = a, b
    r = half_width + 1
    for y in range(int(min(ay, by) - r), int(max(ay, by) + r) + 1):
        for x in range(int(min(ax, bx) - r), int(max(ax, bx) + r) + 1):
            d = segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by)
            blend(x, y, colour, alpha * coverage(d, half_width))


def draw_dashed(a, b, half_width, colour, dash=5.0, gap=3.0):
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    s = 0.0
    while s < length:
        e = min(s + dash, length)
        draw_segment((ax + ux * s, ay + uy * s), (ax + ux * e, ay + uy * e), half_width, colour)
        s = e + gap


def draw_disc(cx, cy, radius, colour, alpha=1.0):
    for y in range(int(cy - radius - 1), int(cy + radius + 2)):
        for x in range(int(cx - radius - 1), int(cx + radius + 2)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            blend(x, y, colour, alpha * clamp01(radius + 0.5 - d))


def draw_ellipse(cx, cy, rx, ry, colour, alpha):
    for y in range(int(cy - ry - 1), int(cy + ry + 2)):
        for x in range(int(cx - rx - 1), int(cx + rx + 2)):
            u, v = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = (math.hypot(u, v) - 1) * min(rx, ry)
            blend(x, y, colour, alpha * clamp01(0.5 - d))


def inside_polygon(px, py, points):
    inside = False
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def draw_polygon(points, colour, alpha=1.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    n = len(points)
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
            px, py = x + 0.5, y + 0.5
            d = min(segment_distance(px, py, *points[i], *points[(i + 1) % n]) for i in range(n))
            signed = -d if inside_polygon(px, py, points) else d
            blend(x, y, colour, alpha * clamp01(0.5 - signed))


def draw_rounded_box(x0, y0, x1, y1, radius, colour, alpha=1.0):
    for y in range(int(y0) - 1, int(y1) + 2):
        for x in range(int(x0) - 1, int(x1) + 2):
            px, py = x + 0.5, y + 0.5
            qx = max(x0 + radius - px, 0, px - (x1 - radius))
            qy = max(y0 + radius - py, 0, py - (y1 - radius))
            d = math.hypot(qx, qy) - radius
            blend(x, y, colour, alpha * clamp01(0.5 - d))


def draw_small_text(x, y, text, colour, shadow=None, scale=1):
    for dx, dy, c in ([(1, 1, shadow)] if shadow else []) + [(0, 0, colour)]:
        cx = x
        for ch in text:
            rows = SMALL_FONT[ch].split()
            for r, bits in enumerate(rows):
                for k, bit in enumerate(bits):
                    if bit == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                blend(cx + k * scale + sx + dx * scale,
                                      y + r * scale + sy + dy * scale, c, 1.0)
            cx += 6 * scale


def small_text_width(text, scale=1):
    return (6 * len(text) - 1) * scale


# --- the sky and the name ----------------------------------------------------

def draw_sky():
    top, horizon = (12, 20, 52), (40, 92, 128)
    for y in range(SKY_BOTTOM):
        t = (y / (SKY_BOTTOM - 1)) ** 1.4
        c = mix(top, horizon, t)
        for x in range(WIDTH):
            canvas[y][x] = c
    # A few faint stars in the upper sky, placed by a fixed rule.
    for k in range(40):
        x = (k * 97 + 13) % WIDTH
        y = (k * 37 + 5) % 30
        blend(x, y, (220, 230, 255), 0.25 + 0.5 * ((k * 7) % 3) / 2)


def letter_field(glyph, u, v):
    """The glyph's cells interpolated at cell coordinates (u, v): above 0.5 is ink."""
    rows, cols = len(glyph), len(glyph[0])

    def cell(r, c):
        return 1.0 if 0 <= r < rows and 0 <= c < cols and glyph[r][c] == "#" else 0.0

    u, v = u - 0.5, v - 0.5
    c0, r0 = math.floor(u), math.floor(v)
    fu, fv = u - c0, v - r0
    top = cell(r0, c0) * (1 - fu) + cell(r0, c0 + 1) * fu
    bottom = cell(r0 + 1, c0) * (1 - fu) + cell(r0 + 1, c0 + 1) * fu
    return top * (1 - fv) + bottom * fv


def draw_name(text, y0, scale, gap):
    glyphs = [BIG_FONT[ch] for ch in text]
    total = sum(len(g[0]) * scale for g in glyphs) + gap * (len(glyphs) - 1)
    x0 = (WIDTH - total) // 2
    height = len(glyphs[0]) * scale
    light, deep = (255, 236, 140), (236, 132, 28)
    layers = [  # offset, level, colour, alpha: shadow, outline, fill
        (3, 0.30, (4, 8, 24), 0.6),
        (0, 0.16, (60, 24, 8), 1.0),
        (0, 0.50, None, 1.0),
    ]
    for offset, level, colour, alpha in layers:
        gx = x0
        for glyph in glyphs:
            w = len(glyph[0]) * scale
            for y in range(y0 - 2, y0 + height + 2):
                for x in range(gx - 2, gx + w + 2):
                    f = letter_field(glyph, (x + 0.5 - gx - offset) / scale,
                                     (y + 0.5 - y0 - offset) / scale)
                    a = clamp01((f - level) * scale * 0.9 + 0.5)
                    if a <= 0:
                        continue
                    if colour is None:
                        t = clamp01((y - y0) / height)
                        c = mix(light, deep, t)
                        # A bright band across the upper third, as on polished metal.
                        if 0.18 < t < 0.30:
                            c = mix(c, (255, 250, 220), 0.55)
                    else:
                        c = colour
                    blend(x, y, c, a * alpha)
            gx += w + gap


# --- the site plan -------------------------------------------------------------

HILLS = [  # x, y, height, spread
    (236, 128, 1.00, 46.0),
    (120, 210, 0.55, 40.0),
    (320, 215, 0.45, 35.0),
    (40, 110, 0.35, 45.0),
]


def height_at(x, y):
    h = 0.08 * (y - SKY_BOTTOM) / (HEIGHT - SKY_BOTTOM)
    for hx, hy, a, s in HILLS:
        h += a * math.exp(-((x - hx) ** 2 + (y - hy) ** 2) / (2 * s * s))
    return h


def terrain_colour(h):
    stops = [(0.0, (92, 148, 92)), (0.35, (146, 180, 104)), (0.65, (206, 196, 136)),
             (1.1, (184, 140, 96))]
    for (h0, c0), (h1, c1) in zip(stops, stops[1:]):
        if h <= h1:
            return mix(c0, c1, clamp01((h - h0) / (h1 - h0)))
    return stops[-1][1]


def draw_plan():
    rows = HEIGHT - SKY_BOTTOM
    grid = [[height_at(x + 0.5, SKY_BOTTOM + y + 0.5) for x in range(WIDTH)] for y in range(rows)]
    interval = 0.08
    for y in range(rows):
        for x in range(WIDTH):
            h = grid[y][x]
            hx = grid[y][min(x + 1, WIDTH - 1)] - grid[y][max(x - 1, 0)]
            hy = grid[min(y + 1, rows - 1)][x] - grid[max(y - 1, 0)][x]
            # Light from the upper left: slopes facing it are brighter.
            shade = 1.0 + clamp01(0.5 + (hx + hy) * -6.0) * 0.25 - 0.12
            c = tuple(min(255.0, v * shade) for v in terrain_colour(h))
            canvas[SKY_BOTTOM + y][x] = c
            # Contours: the distance to the nearest level, over the slope.
            slope = max(math.hypot(hx, hy) / 2, 1e-6)
            level = round(h / interval)
            d = abs(h - level * interval) / slope
            index = level % 5 == 0
            half = 0.65 if index else 0.35
            blend(x, SKY_BOTTOM + y, (112, 70, 40), (0.85 if index else 0.6) * coverage(d, half))
    # The plan's edge against the sky: a gold rule.
    draw_segment((0, SKY_BOTTOM - 0.5), (WIDTH, SKY_BOTTOM - 0.5), 0.9, (230, 180, 70))


TRAVERSE = [(150, 176), (166, 116), (226, 96), (280, 134), (252, 180)]


def draw_traverse():
    n = len(TRAVERSE)
    for i in range(n):
        draw_segment(TRAVERSE[i], TRAVERSE[(i + 1) % n], 1.6, (60, 30, 30), 0.7)
    for i in range(n):
        draw_segment(TRAVERSE[i], TRAVERSE[(i + 1) % n], 0.7, (250, 250, 240))
    for k, (x, y) in enumerate(TRAVERSE):
        draw_disc(x, y, 4.2, (40, 20, 20))
        draw_disc(x, y, 3.3, (250, 250, 240))
        draw_disc(x, y, 2.0, (210, 40, 40))
        label = str(k + 1)
        lx = x + 6 if x < 270 else x - 11
        draw_small_text(lx, y - 10, label, (255, 255, 255), shadow=(40, 20, 20))


def draw_north_arrow(cx, top, length):
    half = 7
    tip, base = (cx, top), (cx, top + length)
    left, right, notch = (cx - half, top + length), (cx + half, top + length), (cx, top + length - 8)
    draw_polygon([(p[0] + 1.5, p[1] + 1.5) for p in (tip, right, notch, left)], (30, 20, 10), 0.5)
    draw_polygon([tip, notch, left], (250, 250, 240))
    draw_polygon([tip, right, notch], (170, 40, 40))
    draw_segment(tip, base, 0.4, (40, 20, 20), 0.6)
    draw_small_text(cx - 2, top + length + 4, "N", (255, 255, 255), shadow=(40, 20, 20))


def draw_scale_bar(x, y):
    for k in range(4):
        c = (250, 250, 240) if k % 2 == 0 else (40, 30, 30)
        draw_rounded_box(x + 12 * k, y, x + 12 * (k + 1), y + 3, 0.1, c)
    draw_rounded_box(x - 0.5, y - 0.5, x + 48.5, y + 3.5, 0.1, (40, 30, 30), 0.35)
    draw_small_text(x + 54, y - 2, "20 M", (255, 255, 255), shadow=(40, 20, 20))


# --- the total station on its tripod -------------------------------------------

def draw_instrument(cx, head_y, target):
    wood, wood_dark, metal = (214, 160, 64), (150, 100, 40), (70, 74, 84)
    feet = [(cx - 36, 194), (cx + 38, 193)]
    draw_ellipse(cx + 4, 195, 46, 4, (20, 30, 10), 0.35)
    # The leg behind, then the two in front: wood above, metal extensions below.
    back = (cx + 6, 189)
    draw_segment((cx + 1, head_y + 6), back, 2.0, wood_dark)
    for foot in feet:
        knee = (cx + (foot[0] - cx) * 0.62, head_y + (foot[1] - head_y) * 0.62)
        draw_segment((cx + (foot[0] - cx) * 0.08, head_y + 6), knee, 2.6, wood)
        draw_segment((cx + (foot[0] - cx) * 0.08, head_y + 6), knee, 1.0, (240, 196, 110))
        draw_segment(knee, foot, 1.5, metal)
        draw_segment((knee[0] - 1, knee[1] - 1), (knee[0] + 4, knee[1] + 1), 2.2, (40, 40, 46))
        draw_polygon([(foot[0] - 3, foot[1] - 3), (foot[0] + 3, foot[1] - 3), foot], (50, 50, 56))
    # Head plate and levelling base.
    draw_rounded_box(cx - 15, head_y, cx + 15, head_y + 6, 2, (60, 62, 70))
    draw_rounded_box(cx - 11, head_y - 7, cx + 11, head_y, 1.5, (36, 38, 46))
    # The body with its display and keys.
    body, body_shade, accent = (236, 236, 226), (190, 192, 186), (40, 96, 170)
    draw_rounded_box(cx - 17, head_y - 24, cx + 17, head_y - 7, 3, body)
    draw_rounded_box(cx - 17, head_y - 12, cx + 17, head_y - 7, 2, body_shade)
    draw_rounded_box(cx - 13, head_y - 21, cx - 1, head_y - 14, 1, (30, 60, 70))
    draw_rounded_box(cx - 12, head_y - 20, cx - 2, head_y - 15, 0.5, (96, 190, 180))
    for k in range(3):
        draw_rounded_box(cx + 3 + 4 * k, head_y - 20, cx + 5.5 + 4 * k, head_y - 18, 0.4, accent)
        draw_rounded_box(cx + 3 + 4 * k, head_y - 16, cx + 5.5 + 4 * k, head_y - 14, 0.4, accent)
    # The yoke and the telescope between its arms, aimed at the target.
    for side in (-1, 1):
        x0 = cx + side * 13
        draw_rounded_box(min(x0, x0 - side * 6), head_y - 44, max(x0, x0 - side * 6), head_y - 22, 2,
                         body)
        draw_rounded_box(min(x0, x0 - side * 6), head_y - 44, max(x0, x0 - side * 6), head_y - 40, 2,
                         accent)
    pivot = (cx, head_y - 33)
    dx, dy = target[0] - pivot[0], target[1] - pivot[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    back_end = (pivot[0] - ux * 15, pivot[1] - uy * 15)
    front_end = (pivot[0] + ux * 17, pivot[1] + uy * 17)
    draw_segment(back_end, front_end, 5.2, (44, 48, 58))
    draw_segment((back_end[0] - uy * 2, back_end[1] + ux * 2),
                 (front_end[0] - uy * 2, front_end[1] + ux * 2), 1.2, (96, 104, 120))
    lens = (pivot[0] + ux * 22, pivot[1] + uy * 22)
    draw_segment(front_end, lens, 6.0, (30, 32, 40))
    draw_segment((lens[0] - uy * 4.5, lens[1] + ux * 4.5), (lens[0] + uy * 4.5, lens[1] - ux * 4.5),
                 1.0, (110, 170, 220))
    draw_disc(*pivot, 3.0, body_shade)
    draw_disc(*pivot, 1.5, accent)
    # The carrying handle over the yoke.
    draw_rounded_box(cx - 9, head_y - 50, cx + 9, head_y - 46, 2, (36, 38, 46))
    draw_segment((cx - 8, head_y - 48), (cx - 8, head_y - 44), 1.2, (36, 38, 46))
    draw_segment((cx + 8, head_y - 48), (cx + 8, head_y - 44), 1.2, (36, 38, 46))
    return lens


def draw_sight_line(start, target):
    draw_dashed(start, target, 0.8, (255, 220, 60), dash=4.0, gap=3.0)


# --- 256 colours -----------------------------------------------------------------

def median_cut(colours, count):
    """Up to count palette colours from a histogram {rgb: pixels}."""
    boxes = [list(colours.items())]
    while len(boxes) < count:
        # Split the box with the largest spread weighted by its pixels.
        def score(box):
            if len(box) < 2:
                return -1
            spread = max(max(c[0][i] for c in box) - min(c[0][i] for c in box) for i in range(3))
            return spread * math.sqrt(sum(n for _, n in box))

        best = max(range(len(boxes)), key=lambda i: score(boxes[i]))
        box = boxes[best]
        if score(box) <= 0:
            break
        axis = max(range(3), key=lambda i: max(c[0][i] for c in box) - min(c[0][i] for c in box))
        box.sort(key=lambda c: (c[0][axis], c[0]))
        half, seen, cut = sum(n for _, n in box) / 2, 0, 1
        for k, (_, n) in enumerate(box):
            seen += n
            if seen >= half:
                cut = max(1, min(len(box) - 1, k + 1))
                break
        boxes[best:best + 1] = [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(round(sum(c[i] * n for c, n in box) / total) for i in range(3)))
    return palette


def quantise():
    pixels = [tuple(max(0, min(255, round(v))) for v in canvas[y][x])
              for y in range(HEIGHT) for x in range(WIDTH)]
    histogram = {}
    for p in pixels:
        histogram[p] = histogram.get(p, 0) + 1
    palette = median_cut(histogram, 256)
    palette += [(0, 0, 0)] * (256 - len(palette))
    nearest = {}
    for c in histogram:
        nearest[c] = min(range(len(palette)),
                         key=lambda i: sum((c[k] - palette[i][k]) ** 2 for k in range(3)))
    return palette, bytes(nearest[p] for p in pixels)


# --- GIF87a ------------------------------------------------------------------------

def lzw_compress(indices, minimum_code_size=8):
    """GIF's LZW: codes of growing width, least significant bit first; a clear
    code starts the stream and each new table once 4096 codes are in use."""
    clear, end = 1 << minimum_code_size, (1 << minimum_code_size) + 1
    out = bytearray()
    bits = bit_count = 0

    def emit(code, size):
        nonlocal bits, bit_count
        bits |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            bit_count -= 8

    def fresh():
        return {}, clear + 2, minimum_code_size + 1

    table, next_code, size = fresh()
    emit(clear, size)
    prefix = None
    for value in indices:
        if prefix is None:
            prefix = value
            continue
        key = (prefix, value)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, size)
        table[key] = next_code
        next_code += 1
        if next_code > (1 << size) and size < 12:
            size += 1
        if next_code == 4096:
            emit(clear, size)
            table, next_code, size = fresh()
        prefix = value
    if prefix is not None:
        emit(prefix, size)
    emit(end, size)
    if bit_count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif87a(width, height, palette, indices):
    out = bytearray(b"GIF87a")
    out += width.to_bytes(2, "little") + height.to_bytes(2, "little")
    out += bytes([0xF7, 0, 0])  # global table of 256 entries, 8-bit colour, background 0
    for r, g, b in palette:
        out += bytes([r, g, b])
    out += b","
    out += (0).to_bytes(2, "little") * 2
    out += width.to_bytes(2, "little") + height.to_bytes(2, "little")
    out += bytes([0])  # no local table, rows in order
    out += bytes([8])
    data = lzw_compress(indices, 8)
    for k in range(0, len(data), 255):
        chunk = data[k:k + 255]
        out += bytes([len(chunk)]) + chunk
    out += bytes([0]) + b";"
    return bytes(out)


# --- the picture ----------------------------------------------------------------------

def draw_picture():
    draw_sky()
    draw_name("QUORVEL", 6, 4, 5)
    caption = "LAND SURVEY POINT TOOLS"
    draw_small_text((WIDTH - small_text_width(caption)) // 2, 55, caption, (186, 224, 244),
                    shadow=(8, 14, 36))
    draw_plan()
    draw_traverse()
    draw_north_arrow(300, 76, 26)
    draw_scale_bar(196, 191)
    lens = draw_instrument(62, 132, TRAVERSE[1])
    draw_sight_line(lens, (TRAVERSE[1][0] - 4, TRAVERSE[1][1] - 1))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "title.gif")
    draw_picture()
    palette, indices = quantise()
    with open(target, "wb") as f:
        f.write(gif87a(WIDTH, HEIGHT, palette, indices))


if __name__ == "__main__":
    main()
