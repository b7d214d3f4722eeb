#!/usr/bin/env python3
"""Draws the small icons of Orvane's dialogs and palette (add, remove, clear,
edit and the five state kinds) as PNG files under statemachine/app/Images.

Plain Python (zlib only): every pixel is sampled 4 x 4 times against a list of
shapes painted in order, the last shape that covers a sample giving its colour.
Run it from anywhere; it rewrites the files in place.
"""
import os
import struct
import zlib

SAMPLES = 4
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "statemachine", "app", "Images")


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def outline(outer, inner):
    return lambda x, y: outer(x, y) and not inner(x, y)


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)
        t = min(max(t, 0.0), 1.0)
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2.0) ** 2
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def render(size, shapes, height=None):
    rows = []
    for py in range(height or size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    if colour:
                        for k in range(3):
                            acc[k] += colour[k]
                        acc[3] += 255
            n = SAMPLES * SAMPLES
            alpha = acc[3] // n
            if alpha:
                covered = acc[3] // 255
                row += bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered, alpha])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    """size is the width; the rows give the height."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, len(rows), 8, 6, 0, 0, 0)
    data = zlib.compress(b"".join(rows), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


GREEN = (40, 150, 50)
RED = (200, 40, 40)
BLUE = (40, 80, 170)
PALE = (225, 235, 250)
DARK = (60, 60, 60)
YELLOW = (235, 180, 40)
PINK = (230, 150, 150)


def state_frame():
    outer = rounded_rect(1, 3, 15, 13, 3)
    inner = rounded_rect(2.3, 4.3, 13.7, 11.7, 2)
    return [(outer, PALE), (outline(outer, inner), BLUE)]


ICONS = {
    "add.png": (16, [(segment(8, 3, 8, 13, 2.6), GREEN), (segment(3, 8, 13, 8, 2.6), GREEN)]),
    "remove.png": (16, [(segment(3, 8, 13, 8, 2.6), RED)]),
    "clear.png": (16, [(segment(4, 4, 12, 12, 2.4), RED), (segment(12, 4, 4, 12, 2.4), RED)]),
    "edit.png": (24, [
        (polygon([(15, 4), (20, 9), (9, 20), (4, 15)]), YELLOW),
        (polygon([(4, 15), (9, 20), (3, 21)]), PINK),
        (polygon([(3.0, 19.0), (5.0, 21.0), (3, 21)]), DARK),
        (segment(15, 4, 20, 9, 1.2), DARK),
        (segment(4, 15, 15, 4, 1.2), DARK),
        (segment(9, 20, 20, 9, 1.2), DARK),
    ]),
    "regularState.png": (16, state_frame()),
    "superStateOr.png": (16, state_frame() + [
        (outline(rounded_rect(4, 6, 12, 10, 1.5), rounded_rect(5.2, 7.2, 10.8, 8.8, 0.5)), BLUE)]),
    "superStateAnd.png": (16, state_frame() + [
        (segment(8, 4, 8, 5.5, 1.1), BLUE), (segment(8, 7.3, 8, 8.7, 1.1), BLUE),
        (segment(8, 10.5, 8, 12, 1.1), BLUE)]),
    # The dot of an initial state with the start of its transition.
    "initialState.png": (16, [(disc(5, 8, 3.5), DARK), (segment(7, 8, 13.5, 8, 1.3), DARK),
                              (polygon([(15.5, 8), (12, 5.8), (12, 10.2)]), DARK)]),
    # A junction: a small ring where transitions meet.
    "junctionState.png": (16, [(outline(disc(8, 8, 6), disc(8, 8, 4.6)), BLUE), (disc(8, 8, 4.6), PALE)]),
}


def main():
    for name, (size, shapes) in sorted(ICONS.items()):
        write_png(os.path.join(OUT, name), size, render(size, shapes))
        print(os.path.normpath(os.path.join(OUT, name)))


if __name__ == "__main__":
    main()
