#!/usr/bin/env python3
"""Writes the message box pictures (32x32 RGBA PNGs) next to this script: error, exclamation,
information and question, drawn in the classic Windows manner. The layer ships its own so that
a box looks the same on every Qt and every desktop icon theme."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32
SUBSAMPLES = 4  # per axis, for smooth edges

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (224, 24, 24)
DARK_RED = (128, 0, 0)
YELLOW = (255, 232, 0)
BLUE = (0, 64, 200)
SHADOW = (0, 0, 0, 0.35)


# Signed distances: negative inside, in pixels.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def polygon(*points):
    """A convex polygon, its points clockwise on screen."""
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        worst = -math.inf
        for (x0, y0), (x1, y1) in edges:
            length = math.hypot(x1 - x0, y1 - y0)
            # Positive on the outer side of the edge.
            worst = max(worst, ((x - x0) * (y1 - y0) - (y - y0) * (x1 - x0)) / length)
        return worst

    return distance


def stroke(x0, y0, x1, y1, width):
    def distance(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2

    return distance


def ring(cx, cy, r, width, start, end):
    """An arc of a ring from angle start to end (degrees, clockwise from three o'clock)."""
    def distance(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        inside = start <= angle <= end if start <= end else angle >= start or angle <= end
        if inside:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                for a in (start, end)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2

    return distance


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def offset(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def draw(layers):
    """layers: (shape, colour or colour with alpha, outline colour or None), bottom first."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = px + (sx + 0.5) / SUBSAMPLES
                    y = py + (sy + 0.5) / SUBSAMPLES
                    r = g = b = a = 0.0
                    for shape, fill, outline in layers:
                        d = shape(x, y)
                        if d > 0:
                            continue
                        colour = outline if outline is not None and d > -1 else fill
                        alpha = colour[3] if len(colour) == 4 else 1.0
                        r = r * (1 - alpha) + colour[0] * alpha
                        g = g * (1 - alpha) + colour[1] * alpha
                        b = b * (1 - alpha) + colour[2] * alpha
                        a = a * (1 - alpha) + alpha
                    acc = [acc[0] + r, acc[1] + g, acc[2] + b, acc[3] + a]
            n = SUBSAMPLES * SUBSAMPLES
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / n / alpha) for c in acc[:3]) + (round(alpha * 255),))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def bubble():
    """A speech bubble, its tail to the lower left."""
    return union(ellipse(16, 13, 14, 11.5), polygon((7, 20), (14, 23), (5, 30.5)))


def error():
    disc = circle(15, 15, 13.5)
    cross = union(stroke(10, 10, 20, 20, 3.2), stroke(20, 10, 10, 20, 3.2))
    return [(offset(disc, 2, 2), SHADOW, None), (disc, RED, DARK_RED), (cross, WHITE, None)]


def exclamation():
    triangle = polygon((16, 1.5), (30.5, 28.5), (1.5, 28.5))
    bar = polygon((14.2, 9), (17.8, 9), (16.9, 20.5), (15.1, 20.5))
    dot = circle(16, 24.3, 1.9)
    return [(offset(triangle, 1.5, 1.5), SHADOW, None), (triangle, YELLOW, BLACK),
            (union(bar, dot), BLACK, None)]


def information():
    shape = bubble()
    letter = union(circle(16, 6.6, 2.1), polygon((13.3, 10.5), (17.8, 10.5), (17.8, 19.5),
                                                  (13.3, 19.5)),
                   polygon((12.3, 17.8), (18.8, 17.8), (18.8, 19.8), (12.3, 19.8)))
    return [(offset(shape, 1.5, 1.5), SHADOW, None), (shape, WHITE, BLACK), (letter, BLUE, None)]


def question():
    shape = bubble()
    mark = union(ring(16, 8.8, 4.2, 3, 160, 90), stroke(16, 13, 16, 15.5, 3),
                 circle(16, 19.2, 1.8))
    return [(offset(shape, 1.5, 1.5), SHADOW, None), (shape, WHITE, BLACK), (mark, BLUE, None)]


if __name__ == "__main__":
    for name, layers in (("error", error()), ("exclamation", exclamation()),
                         ("information", information()), ("question", question())):
        write_png(os.path.join(HERE, f"{name}.png"), draw(layers))
