#!/usr/bin/env python3
"""Draws the images of Orvane's editor window (actions and logos) as PNG files
under statemachine/app/window/Images, with the drawing helpers of
make-dialog-icons.py and make-designer-icons.py (up and build come from
make-simulation-icons.py). Run it from anywhere; it rewrites the files in place
(all of them, or those named as arguments).
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def _load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


icons = _load("dialog_icons", "make-dialog-icons.py")
designer = _load("designer_icons", "make-designer-icons.py")
rounded_rect, outline, segment, polygon = icons.rounded_rect, icons.outline, icons.segment, icons.polygon
disc, ring, box = designer.disc, designer.ring, designer.box

OUT = os.path.join(HERE, "..", "statemachine", "app", "window", "Images")

BLUE, PALE, DARK, GREEN, RED, YELLOW = icons.BLUE, icons.PALE, icons.DARK, icons.GREEN, icons.RED, icons.YELLOW
GREY = (150, 150, 150)
WHITE = (250, 250, 250)
ORANGE = (230, 130, 30)


def polyline(points, width, colour):
    return [(segment(a[0], a[1], b[0], b[1], width), colour) for a, b in zip(points, points[1:])]


def arrow(ax, ay, bx, by, width, colour, head=None):
    """A line from a to b with a filled head at b."""
    import math
    head = head or width * 2.6
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    base = (bx - ux * head, by - uy * head)
    left = (base[0] - uy * head * 0.6, base[1] + ux * head * 0.6)
    right = (base[0] + uy * head * 0.6, base[1] - ux * head * 0.6)
    return [(segment(ax, ay, base[0], base[1], width), colour), (polygon([(bx, by), left, right]), colour)]


# Capital letters as strokes on a 4 x 6 grid.
LETTERS = {
    "O": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]],
    "R": [[(0, 6), (0, 0), (3.4, 0), (4, 0.7), (4, 2.3), (3.4, 3), (0, 3)], [(2, 3), (4, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.9, 3.4), (3.1, 3.4)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "S": [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
}


def text(word, x, y, scale, width, colour, spacing=1.8):
    shapes = []
    for letter in word:
        for stroke in LETTERS[letter]:
            shapes += polyline([(x + px * scale, y + py * scale) for px, py in stroke], width, colour)
        x += (4 + spacing) * scale
    return shapes


def page(x0, y0, x1, y1):
    fold = (x1 - x0) * 0.3
    body = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    return [(body, WHITE)] + polyline([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1), (x0, y0)],
                                      1.2, DARK) + polyline([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)],
                                                            1.0, DARK)


def floppy(extra=()):
    return box(3, 3, 21, 21, BLUE, DARK, 1.5) + [(rounded_rect(7, 3.5, 17, 9, 0.5), WHITE),
                                                 (rounded_rect(6, 13, 18, 20.5, 0.5), PALE)] + list(extra)


def magnifier(extra):
    return [(disc(10, 10, 7), WHITE), (ring(10, 10, 7, 1.8), DARK)] + \
        polyline([(15, 15), (21, 21)], 3.2, DARK) + extra


def align(bars, line):
    """Two state boxes (x0, y0, x1, y1) lined up against a guide line."""
    shapes = []
    for b in bars:
        shapes += box(*b, PALE, BLUE, 2)
    return shapes + [(segment(*line, 2.0), RED)]


def curved_arrow(backward):
    """An arc over the top turning clockwise, its head on the right (redo), or
    mirrored, turning back with its head on the left (undo)."""
    import math
    shapes = []
    points = [(12 + 7 * math.cos(a), 13 + 7 * math.sin(a))
              for a in [math.pi * (1.1 + 0.08 * i) for i in range(14)]]
    if backward:
        points = [(24 - x, y) for x, y in points]
    shapes += polyline(points, 2.4, BLUE)
    end = points[-1]
    prev = points[-3]
    shapes += arrow(prev[0], prev[1], end[0] + (end[0] - prev[0]) * 1.5, end[1] + (end[1] - prev[1]) * 1.5, 2.4,
                    BLUE)[1:]
    return shapes


def export_icon(colour):
    return page(3, 1, 17, 19) + [(rounded_rect(5, 9, 15, 16, 0.5), colour)] + \
        [(polygon([(5, 16), (9, 11), (12, 14), (15, 12), (15, 16)]), GREEN)]


def state_diagram(x, y, s):
    """The product motif: a state, a transition and a second state."""
    return box(x, y, x + 22 * s, y + 14 * s, PALE, BLUE, 4 * s) + \
        box(x + 36 * s, y + 22 * s, x + 58 * s, y + 36 * s, PALE, BLUE, 4 * s) + \
        arrow(x + 22 * s, y + 7 * s, x + 36 * s, y + 27 * s, 2.0 * s, DARK) + \
        [(disc(x + 6 * s, y + 30 * s, 4 * s), DARK)] + arrow(x + 9 * s, y + 28 * s, x + 20 * s, y + 16 * s, 1.6 * s,
                                                            DARK)


ICONS = {
    "new.png": (24, 24, page(5, 2, 19, 22) + [(disc(18, 18, 4.2), YELLOW)]),
    "open.png": (24, 24, [(polygon([(2, 5), (8, 5), (9.5, 7), (20, 7), (20, 20), (2, 20)]), YELLOW)] +
                 polyline([(2, 5), (8, 5), (9.5, 7), (20, 7), (20, 20), (2, 20), (2, 5)], 1.2, DARK) +
                 [(polygon([(5, 11), (23, 11), (20, 20), (2, 20)]), ORANGE)]),
    "save.png": (24, 24, floppy()),
    "saveAs.png": (24, 24, floppy([(polygon([(13, 20), (21, 12), (23.5, 14.5), (15.5, 22.5), (12.5, 23)]), YELLOW)])),
    "simulate.png": (48, 48, [(disc(24, 24, 21), GREEN), (ring(24, 24, 21, 2.5), DARK),
                              (polygon([(18, 13), (36, 24), (18, 35)]), WHITE)]),
    "magnifier-zoom-in.png": (24, 24, magnifier([(segment(6, 10, 14, 10, 2), GREEN), (segment(10, 6, 10, 14, 2),
                                                                                        GREEN)])),
    "magnifier-zoom-out.png": (24, 24, magnifier([(segment(6, 10, 14, 10, 2), RED)])),
    "magnifier-zoom-actual-equal.png": (24, 24, magnifier([(segment(6, 8, 14, 8, 1.8), BLUE),
                                                            (segment(6, 12, 14, 12, 1.8), BLUE)])),
    "magnifier-zoom-fit.png": (24, 24, magnifier(polyline([(6, 8), (6, 6), (8, 6)], 1.4, BLUE) +
                                                 polyline([(12, 6), (14, 6), (14, 8)], 1.4, BLUE) +
                                                 polyline([(6, 12), (6, 14), (8, 14)], 1.4, BLUE) +
                                                 polyline([(12, 14), (14, 14), (14, 12)], 1.4, BLUE))),
    "align_left.png": (32, 32, align([(5, 5, 27, 13), (5, 18, 18, 26)], (4, 2, 4, 30))),
    "align_right.png": (32, 32, align([(5, 5, 27, 13), (14, 18, 27, 26)], (28, 2, 28, 30))),
    "align_top.png": (32, 32, align([(5, 5, 13, 27), (18, 5, 26, 18)], (2, 4, 30, 4))),
    "align_bottom.png": (32, 32, align([(5, 5, 13, 27), (18, 14, 26, 27)], (2, 28, 30, 28))),
    "align_center.png": (32, 32, align([(5, 5, 27, 13), (9.5, 18, 22.5, 26)], (16, 2, 16, 30))),
    "align_middle.png": (32, 32, align([(5, 5, 13, 27), (18, 9.5, 26, 22.5)], (2, 16, 30, 16))),
    "align_page.png": (32, 32, page(4, 2, 26, 30) + box(8, 12, 20, 20, PALE, BLUE, 2)),
    "historyUndo.png": (24, 24, curved_arrow(True)),
    "historyRedo.png": (24, 24, curved_arrow(False)),
    "canc.png": (24, 24, [(segment(5, 5, 19, 19, 3.2), RED), (segment(19, 5, 5, 19, 3.2), RED)]),
    "export_to_png.png": (20, 20, export_icon((120, 190, 240))),
    "export_to_bmp.png": (20, 20, export_icon((240, 200, 120))),
    "export_to_jpg.png": (20, 20, export_icon((200, 150, 230))),
    "actionGuardReposition.png": (48, 48, polyline([(6, 40), (20, 22), (42, 14)], 2.4, DARK) +
                                  box(22, 4, 44, 12, YELLOW, DARK, 1.5) + box(4, 24, 18, 32, PALE, DARK, 1.5) +
                                  arrow(36, 26, 30, 15, 1.6, RED) + arrow(12, 14, 11, 22, 1.6, RED)),
    "fsm.png": (24, 24, box(1, 1, 23, 23, WHITE, DARK, 1.2) + state_diagram(3.5, 5.5, 0.3)),
    "orvane_logo.png": (278, 80, state_diagram(10, 20, 1.1) + text("ORVANE", 92, 24, 5.2, 4.4, BLUE, 1.6)),
    "vantreso_logo.png": (183, 30, [(polygon([(4, 26), (14, 4), (24, 26)]), ORANGE)] +
                          text("VANTRESO", 32, 6, 3.0, 2.4, DARK, 1.7)),
}


def main():
    """Draws every image, or only those named on the command line."""
    names = sys.argv[1:] or sorted(ICONS)
    for name in names:
        width, height, shapes = ICONS[name]
        path = os.path.join(OUT, name)
        icons.write_png(path, width, icons.render(width, shapes, height))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
