#!/usr/bin/env python3
"""Draws the icons of the simulation and code generation dialogs (start, play,
step, pause, stop, debug, log, up, build) as PNG files under
statemachine/simulation/Images (the editor window's toolbar shares up and build), with the drawing helpers of
make-dialog-icons.py. Run it from anywhere; it rewrites the files.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("dialog_icons", os.path.join(HERE, "make-dialog-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)
rounded_rect, outline, segment, polygon = icons.rounded_rect, icons.outline, icons.segment, icons.polygon

OUT = os.path.join(HERE, "..", "statemachine", "simulation", "Images")
BLUE, PALE, DARK, GREEN, RED, YELLOW = icons.BLUE, icons.PALE, icons.DARK, icons.GREEN, icons.RED, icons.YELLOW
GREY = (150, 150, 150)
ORANGE = (230, 130, 30)


def scaled(size, shapes_at_32):
    """Shapes drawn on a 32-pixel grid, scaled to size."""
    k = size / 32.0
    return [((lambda f: (lambda x, y: f(x / k, y / k)))(inside), colour) for inside, colour in shapes_at_32]


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


PLAY = [(polygon([(9, 5), (27, 16), (9, 27)]), GREEN)]
PAUSE = [(rounded_rect(7, 6, 13, 26, 1.5), BLUE), (rounded_rect(19, 6, 25, 26, 1.5), BLUE)]
STOP = [(rounded_rect(7, 7, 25, 25, 2.5), RED)]
STEP = [(polygon([(6, 6), (20, 16), (6, 26)]), GREEN), (rounded_rect(22, 6, 27, 26, 1.5), BLUE)]
START = [(disc(16, 16, 14), GREEN), (polygon([(12, 9), (24, 16), (12, 23)]), (250, 250, 250))]
LOG = [(rounded_rect(6, 3, 26, 29, 2), PALE), (outline(rounded_rect(6, 3, 26, 29, 2), rounded_rect(7.5, 4.5, 24.5, 27.5, 1)), DARK)] + \
    [(segment(10, y, 22, y, 1.6), GREY) for y in (9, 13, 17, 21, 25)]
DEBUG = [(disc(16, 18, 9), ORANGE), (disc(16, 9, 4.5), DARK), (segment(16, 11, 16, 27, 1.2), DARK)] + \
    [(segment(a, b, c, d, 1.6), DARK) for a, b, c, d in
     ((8, 14, 3, 11), (24, 14, 29, 11), (7, 19, 2, 19), (25, 19, 30, 19), (8, 24, 3, 28), (24, 24, 29, 28))]
UP = [(polygon([(16, 4), (28, 17), (20, 17), (20, 28), (12, 28), (12, 17), (4, 17)]), BLUE)]
BUILD = [(polygon([(4, 24), (18, 10), (22, 14), (8, 28)]), ORANGE), (ring(22, 10, 8, 3.6), DARK)]

ICONS = {
    "startSimulation.png": (48, START),
    "play.png": (32, PLAY),
    "step.png": (16, STEP),
    "pause.png": (32, PAUSE),
    "stop.png": (32, STOP),
    "debug.png": (128, DEBUG),
    "log.png": (32, LOG),
    "up.png": (32, UP),
    "build.png": (16, BUILD),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (size, shapes) in sorted(ICONS.items()):
        icons.write_png(os.path.join(OUT, name), size, icons.render(size, scaled(size, shapes)))
        print(os.path.normpath(os.path.join(OUT, name)))


if __name__ == "__main__":
    main()
