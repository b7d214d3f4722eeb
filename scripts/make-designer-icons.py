#!/usr/bin/env python3
"""Draws the designer's type icons (designer/resources/images) and the image
path editor's pictures (designer/images) as PNG files, with the drawing
helpers of make-dialog-icons.py. Run it from anywhere; it rewrites the files.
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


def main():
    jobs = [(os.path.join(TYPES, n), 24, s) for n, s in T.items()]
    jobs += [(os.path.join(EDITOR, n), size, s) for n, (size, s) in E.items()]
    for path, size, shapes in sorted(jobs):
        icons.write_png(path, size, icons.render(size, shapes))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
