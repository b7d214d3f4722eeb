#!/usr/bin/env python3
"""Draws the designer's type icons (designer/resources/images), the image
path editor's pictures and the window's icons, banner and logos
(designer/images) as PNG files, with the drawing helpers of
make-dialog-icons.py. Run it from anywhere; it rewrites the files.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("dialog_icons", os.path.join(HERE, "make-dialog-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)
rounded_rect, outline, segment, polygon = icons.rounded_rect, icons.outline, icons.segment, icons.polygon

TYPES = os.path.join(HERE, "..", "designer", "resources", "images")
EDITOR = os.path.join(HERE, "..", "designer", "images")

BLUE, PALE, DARK, GREEN, RED, YELLOW = icons.BLUE, icons.PALE, icons.DARK, icons.GREEN, icons.RED, icons.YELLOW
GREY = (150, 150, 150)
WHITE = (250, 250, 250)
ORANGE = (230, 130, 30)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1, fill, edge=DARK, r=2):
    outer = rounded_rect(x0, y0, x1, y1, r)
    inner = rounded_rect(x0 + 1.2, y0 + 1.2, x1 - 1.2, y1 - 1.2, max(r - 1, 0.1))
    return [(outer, fill), (outline(outer, inner), edge)]


def star(cx, cy, r):
    import math
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(points)


def folder():
    return [(polygon([(2, 5), (7, 5), (8.5, 7), (22, 7), (22, 20), (2, 20)]), YELLOW),
            (outline(polygon([(2, 5), (7, 5), (8.5, 7), (22, 7), (22, 20), (2, 20)]),
                     polygon([(3.2, 6.2), (6.5, 6.2), (8, 8.2), (20.8, 8.2), (20.8, 18.8), (3.2, 18.8)])), DARK)]


T = {
    "element-button-image.png": box(2, 8, 22, 17, GREY) + [(segment(7, 12.5, 17, 12.5, 2), WHITE)],
    "element-button-widget.png": box(2, 7, 22, 17, PALE) + [(segment(7, 12, 17, 12, 1.6), DARK)],
    "element-button-knob.png": [(disc(12, 12, 9), GREY), (ring(12, 12, 9, 1.3), DARK), (disc(12, 12, 3.5), DARK)],
    "element-button-led.png": box(2, 7, 22, 17, PALE) + [(disc(12, 12, 3), GREEN)],
    "element-buzzer.png": [(polygon([(4, 9), (8, 9), (14, 4), (14, 20), (8, 15), (4, 15)]), DARK),
                           (segment(17, 8, 19, 6, 1.4), DARK), (segment(17.5, 12, 21, 12, 1.4), DARK),
                           (segment(17, 16, 19, 18, 1.4), DARK)],
    "element-filling-color-bar.png": box(8, 2, 16, 22, WHITE, r=1) + [(rounded_rect(9.2, 11, 14.8, 20.8, 0.5), BLUE)],
    "element-image.png": box(2, 4, 22, 20, PALE, r=1) + [(polygon([(4, 18), (10, 10), (14, 15), (17, 12), (20, 18)]), GREEN),
                                                        (disc(17, 8, 2), YELLOW)],
    "element-link.png": [(segment(4, 13, 20, 13, 1.4), BLUE), (outline(rounded_rect(3, 6, 12, 11, 2.5),
                                                                      rounded_rect(4.3, 7.3, 10.7, 9.7, 1.2)), BLUE),
                         (outline(rounded_rect(12, 6, 21, 11, 2.5), rounded_rect(13.3, 7.3, 19.7, 9.7, 1.2)), BLUE)],
    "element-needle.png": [(ring(12, 14, 10, 1.3), DARK), (segment(12, 14, 18, 7, 1.6), RED), (disc(12, 14, 1.8), DARK)],
    "element-panel.png": box(2, 5, 22, 19, GREEN, r=1),
    "element-plot.png": [(segment(3, 3, 3, 21, 1.2), DARK), (segment(3, 21, 21, 21, 1.2), DARK),
                         (segment(4, 16, 9, 9, 1.4), BLUE), (segment(9, 9, 14, 14, 1.4), BLUE),
                         (segment(14, 14, 20, 5, 1.4), BLUE)],
    "element-plotter-2d.png": box(2, 2, 22, 22, WHITE, r=1) + [(ring(12, 12, 4, 1.4), RED)],
    "element-roller.png": box(8, 2, 16, 22, GREY, r=2) + [(segment(9, 8, 15, 8, 1), DARK), (segment(9, 12, 15, 12, 1), DARK),
                                                        (segment(9, 16, 15, 16, 1), DARK)],
    "element-slider.png": [(segment(3, 12, 21, 12, 2), GREY), (rounded_rect(10, 6, 14, 18, 1.2), BLUE)],
    "element-spinbox.png": box(2, 6, 22, 18, WHITE, r=1) + [(polygon([(16, 11), (18.5, 8), (21, 11)]), DARK),
                                                          (polygon([(16, 13), (21, 13), (18.5, 16)]), DARK),
                                                          (segment(5, 12, 11, 12, 1.4), DARK)],
    "element-switch.png": box(3, 8, 21, 16, PALE, r=4) + [(disc(16.5, 12, 3), GREEN)],
    "element-text.png": [(segment(5, 5, 19, 5, 2.4), DARK), (segment(12, 5, 12, 20, 2.4), DARK)],
    "element-tracker-2d.png": box(2, 2, 22, 22, WHITE, r=1) + [(segment(12, 6, 12, 18, 1.2), RED),
                                                             (segment(6, 12, 18, 12, 1.2), RED)],
}

E = {
    "star.png": (16, [(star(8, 8.5, 7), YELLOW)]),
    "open.png": (24, folder()),
    "folder-star.png": (24, folder() + [(star(12, 13.5, 5), ORANGE)]),
    "clear.png": (16, [(segment(4, 4, 12, 12, 2.4), RED), (segment(12, 4, 4, 12, 2.4), RED)]),
}


# Block capitals on a 4 x 6 grid, as strokes between grid points.
LETTERS = {
    "A": [(0, 6, 2, 0), (2, 0, 4, 6), (1, 4, 3, 4)],
    "E": [(4, 0, 0, 0), (0, 0, 0, 6), (0, 6, 4, 6), (0, 3, 3, 3)],
    "F": [(4, 0, 0, 0), (0, 0, 0, 6), (0, 3, 3, 3)],
    "G": [(4, 1, 3, 0), (3, 0, 1, 0), (1, 0, 0, 1), (0, 1, 0, 5), (0, 5, 1, 6), (1, 6, 3, 6), (3, 6, 4, 5),
          (4, 5, 4, 3), (4, 3, 2, 3)],
    "I": [(2, 0, 2, 6), (1, 0, 3, 0), (1, 6, 3, 6)],
    "L": [(0, 0, 0, 6), (0, 6, 4, 6)],
    "M": [(0, 6, 0, 0), (0, 0, 2, 3), (2, 3, 4, 0), (4, 0, 4, 6)],
    "N": [(0, 6, 0, 0), (0, 0, 4, 6), (4, 6, 4, 0)],
    "O": [(1, 0, 3, 0), (3, 0, 4, 1), (4, 1, 4, 5), (4, 5, 3, 6), (3, 6, 1, 6), (1, 6, 0, 5), (0, 5, 0, 1),
          (0, 1, 1, 0)],
    "R": [(0, 6, 0, 0), (0, 0, 3, 0), (3, 0, 4, 1), (4, 1, 4, 2), (4, 2, 3, 3), (3, 3, 0, 3), (2, 3, 4, 6)],
    "S": [(4, 1, 3, 0), (3, 0, 1, 0), (1, 0, 0, 1), (0, 1, 0, 2), (0, 2, 1, 3), (1, 3, 3, 3), (3, 3, 4, 4),
          (4, 4, 4, 5), (4, 5, 3, 6), (3, 6, 1, 6), (1, 6, 0, 5)],
    "T": [(0, 0, 4, 0), (2, 0, 2, 6)],
    "U": [(0, 0, 0, 5), (0, 5, 1, 6), (1, 6, 3, 6), (3, 6, 4, 5), (4, 5, 4, 0)],
    "V": [(0, 0, 2, 6), (2, 6, 4, 0)],
}


def bounded(shape, x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1 and shape(x, y)


def text(word, x, y, unit, width, colour):
    """The word's strokes from (x, y), letters 4 units wide with 2 between."""
    shapes = []
    for i, letter in enumerate(word):
        left = x + i * 6 * unit
        for ax, ay, bx, by in LETTERS[letter]:
            pts = (left + ax * unit, y + ay * unit, left + bx * unit, y + by * unit)
            shape = segment(*pts, width)
            shapes.append((bounded(shape, min(pts[0], pts[2]) - width, min(pts[1], pts[3]) - width,
                                   max(pts[0], pts[2]) + width, max(pts[1], pts[3]) + width), colour))
    return shapes


def gauge(cx, cy, r):
    """The product's sign: a dial with a needle on a blue panel."""
    return ([(rounded_rect(cx - r, cy - r, cx + r, cy + r, r * 0.2), BLUE),
             (disc(cx, cy + r * 0.15, r * 0.72), WHITE),
             (segment(cx, cy + r * 0.15, cx + r * 0.42, cy - r * 0.35, r * 0.1), RED),
             (disc(cx, cy + r * 0.15, r * 0.12), DARK)])


def arrow(direction, size):
    """A thick arrow pointing up, down, left or right across the icon."""
    c, a, b = size / 2.0, size * 0.2, size * 0.8
    head = {"up": [(c, a), (b, c), (a, c)], "down": [(c, b), (a, c), (b, c)],
            "left": [(a, c), (c, a), (c, b)], "right": [(b, c), (c, b), (c, a)]}[direction]
    shaft = {"up": (c, c - 1, c, b), "down": (c, c + 1, c, a), "left": (c - 1, c, b, c),
             "right": (c + 1, c, a, c)}[direction]
    return [(polygon(head), BLUE), (segment(*shaft, size * 0.18), BLUE)]


def curved_arrow(mirror):
    """Undo (pointing left) or, mirrored, redo."""
    f = (lambda x: 24 - x) if mirror else (lambda x: x)
    return [(bounded(ring(f(13), 15, 8, 2.4), min(f(5), f(21)), 7, max(f(5), f(21)), 15), BLUE),
            (polygon([(f(2), 9), (f(10), 9), (f(6), 15)]), BLUE)]


def aligned(bars, line):
    """Two grey bars and the blue line they are aligned to, on 32 pixels."""
    shapes = [(rounded_rect(*bar, 1), GREY) for bar in bars]
    return shapes + [(segment(*line, 2), BLUE)]


W = {
    "add.png": (16, [(segment(8, 3, 8, 13, 2.6), GREEN), (segment(3, 8, 13, 8, 2.6), GREEN)]),
    "remove.png": (16, [(segment(3, 8, 13, 8, 2.6), RED)]),
    "up.png": (16, arrow("up", 16)),
    "down.png": (16, arrow("down", 16)),
    "save.png": (24, box(3, 3, 21, 21, BLUE, r=2) + [(rounded_rect(7, 4.5, 17, 10, 0.5), WHITE),
                                                      (rounded_rect(6, 14, 18, 21, 0.5), PALE)]),
    "export_to_png.png": (20, box(2, 3, 15, 17, PALE, r=1) + [(polygon([(3.5, 15.5), (7, 10), (10, 14), (14, 15.5)]),
                                                               GREEN)] + [(segment(12, 10, 18, 10, 1.8), ORANGE),
                                                                          (polygon([(15, 6.5), (19.5, 10), (15, 13.5)]),
                                                                           ORANGE)]),
    "undo.png": (24, curved_arrow(False)),
    "redo.png": (24, curved_arrow(True)),
    "left.png": (32, aligned([(6, 7, 22, 13), (6, 18, 28, 24)], (4, 3, 4, 29))),
    "right.png": (32, aligned([(10, 7, 26, 13), (4, 18, 26, 24)], (28, 3, 28, 29))),
    "top.png": (32, aligned([(7, 6, 13, 22), (18, 6, 24, 28)], (3, 4, 29, 4))),
    "bottom.png": (32, aligned([(7, 10, 13, 26), (18, 4, 24, 26)], (3, 28, 29, 28))),
    "center.png": (32, aligned([(9, 7, 23, 13), (4, 18, 28, 24)], (16, 3, 16, 29))),
    "middle.png": (32, aligned([(7, 9, 13, 23), (18, 4, 24, 28)], (3, 16, 29, 16))),
    "page.png": (32, box(5, 2, 27, 30, WHITE, r=1) + [(rounded_rect(9, 8, 23, 12, 1), GREY),
                                                      (rounded_rect(9, 16, 19, 20, 1), GREY)]),
    "icon.png": (120, gauge(60, 60, 56)),
}

# Wider pictures: (width, height, shapes).
WIDE = {
    "banner.png": (168, 20, gauge(10, 10, 9) + text("LUMETRAGUI", 25, 3, 2.3, 1.8, BLUE)),
    "LumetraGUI_logo.png": (412, 80, gauge(40, 40, 36) + text("LUMETRAGUI", 92, 24, 5.4, 4.4, BLUE)),
    "vantreso_logo.png": (183, 30, [(rounded_rect(0, 22, 183, 27, 2), ORANGE)] + text("VANTRESO", 4, 2, 3.1, 2.6, DARK)),
}


def main():
    jobs = [(os.path.join(TYPES, n), 24, None, s) for n, s in T.items()]
    jobs += [(os.path.join(EDITOR, n), size, None, s) for n, (size, s) in list(E.items()) + list(W.items())]
    jobs += [(os.path.join(EDITOR, n), w, h, s) for n, (w, h, s) in WIDE.items()]
    for path, width, height, shapes in sorted(jobs, key=lambda job: job[0]):
        icons.write_png(path, width, icons.render(width, shapes, height))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
