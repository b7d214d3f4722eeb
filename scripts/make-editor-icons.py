#!/usr/bin/env python3
"""Draws the state-machine editor's icons as small PNG files.

The icons are plain line drawings on a transparent background, written with
the standard library only, so that they can be made again anywhere:

    scripts/make-editor-icons.py [output folder]

The default folder is statemachine/GraphicItems/Images.
"""

import math
import os
import struct
import sys
import zlib


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def dot(self, x, y, colour=(0, 0, 0, 255)):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour=(0, 0, 0, 255), dotted=False):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) or 1
        for i in range(steps + 1):
            if dotted and i % 2:
                continue
            t = i / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, colour)

    def rounded_box(self, x0, y0, x1, y1, r, colour=(0, 0, 0, 255), fill=None):
        if fill:
            for y in range(y0 + 1, y1):
                for x in range(x0 + 1, x1):
                    self.dot(x, y, fill)
        self.line(x0 + r, y0, x1 - r, y0, colour)
        self.line(x0 + r, y1, x1 - r, y1, colour)
        self.line(x0, y0 + r, x0, y1 - r, colour)
        self.line(x1, y0 + r, x1, y1 - r, colour)
        for cx, cy, start in ((x0 + r, y0 + r, 180), (x1 - r, y0 + r, 270),
                              (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90)):
            for step in range(0, 91, 10):
                a = math.radians(start + step)
                self.dot(cx + r * math.cos(a), cy + r * math.sin(a), colour)

    def arrow_head(self, x, y, dx, dy, length=3):
        """A small open arrow head at (x, y) pointing along (dx, dy)."""
        for side in (1, -1):
            self.line(x, y, x - dx * length + dy * length * side, y - dy * length - dx * length * side)

    def circle(self, cx, cy, r, colour=(0, 0, 0, 255)):
        for step in range(0, 360, 5):
            a = math.radians(step)
            self.dot(cx + r * math.cos(a), cy + r * math.sin(a), colour)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def or_state_icon():
    # Two boxes, upper left and lower right, joined by two connectors that
    # run in opposite directions.
    c = Canvas(32)
    c.rounded_box(1, 2, 13, 11, 2)
    c.rounded_box(18, 20, 30, 29, 2)
    c.line(13, 5, 24, 5)
    c.line(24, 5, 24, 19)
    c.arrow_head(24, 19, 0, 1)
    c.line(18, 26, 7, 26)
    c.line(7, 26, 7, 12)
    c.arrow_head(7, 12, 0, -1)
    return c


def and_state_icon():
    # One box in the lower part, three columns between dotted lines.
    c = Canvas(32)
    c.rounded_box(1, 12, 30, 29, 3)
    c.line(11, 14, 11, 28, dotted=True)
    c.line(20, 14, 20, 28, dotted=True)
    return c


def cut_icon():
    # Scissors: two crossing blades over two rings.
    c = Canvas(16)
    c.line(4, 1, 10, 10)
    c.line(11, 1, 5, 10)
    c.circle(4, 12, 2.5)
    c.circle(11, 12, 2.5)
    return c


def copy_icon():
    # Two overlapping sheets.
    c = Canvas(16)
    c.rounded_box(1, 1, 9, 11, 1, fill=(255, 255, 255, 255))
    c.rounded_box(6, 4, 14, 14, 1, fill=(255, 255, 255, 255))
    for y in (7, 9, 11):
        c.line(8, y, 12, y)
    return c


def paste_icon():
    # A clipboard with a sheet on it.
    c = Canvas(16)
    c.rounded_box(1, 2, 12, 15, 1, fill=(210, 170, 110, 255))
    c.rounded_box(4, 0, 9, 3, 1, fill=(160, 160, 160, 255))
    c.rounded_box(6, 6, 14, 14, 1, fill=(255, 255, 255, 255))
    for y in (9, 11):
        c.line(8, y, 12, y)
    return c


ICONS = {
    "orStateIcon.png": or_state_icon,
    "andStateIcon.png": and_state_icon,
    "cut.png": cut_icon,
    "copy.png": copy_icon,
    "paste.png": paste_icon,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "statemachine", "GraphicItems", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(draw().png())


if __name__ == "__main__":
    main()
