#!/usr/bin/env python3
"""Draws the designer's default image library (default-images/): the pictures
that new switches, buttons, knobs, needles, buzzers, images and markers show,
sized for each element's default size, with the drawing helpers of
make-dialog-icons.py and make-designer-icons.py. Run it from anywhere; it
rewrites the files.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("designer_icons", os.path.join(HERE, "make-designer-icons.py"))
designer = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(designer)
icons = designer.icons
rounded_rect, outline, segment, polygon = icons.rounded_rect, icons.outline, icons.segment, icons.polygon
disc, ring, box, text = designer.disc, designer.ring, designer.box, designer.text

OUT = os.path.join(HERE, "..", "default-images")

BLUE, PALE, DARK, GREEN, RED = icons.BLUE, icons.PALE, icons.DARK, icons.GREEN, icons.RED
GREY, WHITE, ORANGE = designer.GREY, designer.WHITE, designer.ORANGE
LIGHT = (215, 215, 215)
SHADE = (165, 175, 195)
LIT = (90, 230, 90)
UNLIT = (70, 90, 70)


def word_width(word, unit):
    return (len(word) * 6 - 2) * unit


def centred_word(word, cx, cy, unit, colour):
    return text(word, cx - word_width(word, unit) / 2, cy - 3 * unit, unit, unit * 0.8, colour)


def switch(on):
    """A toggle switch of 166 x 59: the knob right and green when on, left and grey when off."""
    body = rounded_rect(2, 2, 164, 57, 27.5)
    edge = outline(body, rounded_rect(4.5, 4.5, 161.5, 54.5, 25))
    knob_x = 135 if on else 31
    shapes = [(body, GREEN if on else LIGHT), (edge, DARK), (disc(knob_x, 29.5, 22), WHITE),
              (ring(knob_x, 29.5, 22, 2.2), DARK)]
    if on:
        return shapes + centred_word("ON", 64, 29.5, 4, WHITE)
    return shapes + centred_word("OFF", 103, 29.5, 4, DARK)


def led_button(down, lit):
    """A push button of 109 x 29 with a lamp: pressed it sinks and darkens."""
    offset = 1.5 if down else 0
    shapes = box(1, 1, 108, 28, SHADE if down else PALE, r=4)
    if down:
        shapes.append((segment(3, 3.5, 106, 3.5, 2.5), GREY))
    shapes += [(disc(17, 14.5 + offset, 7), LIT if lit else UNLIT), (ring(17, 14.5 + offset, 7, 1.3), DARK)]
    return shapes + [(segment(34, 14.5 + offset, 92, 14.5 + offset, 3), DARK if down else GREY)]


def image_button(pressed):
    """A button of 109 x 29 that reads ON when pressed and OFF when released."""
    if pressed:
        return box(1, 1, 108, 28, BLUE, r=4) + centred_word("ON", 54.5, 15.5, 2.6, WHITE)
    return box(1, 1, 108, 28, LIGHT, r=4) + centred_word("OFF", 54.5, 14.5, 2.6, DARK)


def knob(pressed):
    """A round knob of 70 x 70 with an index mark; pressed its face darkens inside an orange ring."""
    face = (110, 110, 110) if pressed else LIGHT
    return [(disc(35, 35, 33), ORANGE if pressed else GREY), (ring(35, 35, 33, 1.5), DARK),
            (disc(35, 35, 25), face), (ring(35, 35, 25, 1.2), DARK),
            (segment(35, 14, 35, 28, 4), WHITE if pressed else RED)]


def speaker(playing):
    """A loudspeaker of 25 x 25: sound waves when playing, a red cross when muted."""
    shapes = [(polygon([(2, 9), (7, 9), (13, 3), (13, 22), (7, 16), (2, 16)]), DARK)]
    if playing:
        wave = lambda r: designer.bounded(ring(12, 12.5, r, 1.6), 15.5, 0, 25, 25)
        return shapes + [(wave(6), ORANGE), (wave(10), ORANGE)]
    return shapes + [(segment(16, 8.5, 23, 16.5, 2.2), RED), (segment(23, 8.5, 16, 16.5, 2.2), RED)]


def placeholder():
    """A picture frame of 90 x 75 with hills and a sun: an image still to be chosen."""
    return (box(1, 1, 89, 74, PALE, r=3)
            + [(polygon([(6, 68), (30, 34), (46, 52), (60, 40), (84, 68)]), GREEN), (disc(66, 20, 8), designer.YELLOW)])


def needle():
    """A needle of 16 x 74 pointing up, turning about its hub at (8, 66)."""
    return [(polygon([(8, 1), (11.5, 64), (4.5, 64)]), RED), (disc(8, 66, 7), DARK), (disc(8, 66, 2.5), GREY)]


PICTURES = {
    "switch/switchON.png": (166, 59, switch(True)),
    "switch/switchOFF.png": (166, 59, switch(False)),
    "button-led/button-UP-ON.png": (109, 29, led_button(False, True)),
    "button-led/button-UP-OFF.png": (109, 29, led_button(False, False)),
    "button-led/button-DOWN-ON.png": (109, 29, led_button(True, True)),
    "button-led/button-DOWN-OFF.png": (109, 29, led_button(True, False)),
    "button-image/button-ON.png": (109, 29, image_button(True)),
    "button-image/button-OFF.png": (109, 29, image_button(False)),
    "button-knob/KNOB_UP.png": (70, 70, knob(False)),
    "button-knob/KNOB_DN.png": (70, 70, knob(True)),
    "buzzer/iconOn.png": (25, 25, speaker(True)),
    "buzzer/iconOff.png": (25, 25, speaker(False)),
    "image/placeholder.png": (90, 75, placeholder()),
    "needle/needle.png": (16, 74, needle()),
    "markers/circle.png": (15, 15, [(ring(7.5, 7.5, 6.5, 2), RED), (disc(7.5, 7.5, 1.5), RED)]),
    "markers/crosshair.png": (21, 21, [(segment(10.5, 1, 10.5, 8, 1.6), RED), (segment(10.5, 13, 10.5, 20, 1.6), RED),
                                       (segment(1, 10.5, 8, 10.5, 1.6), RED), (segment(13, 10.5, 20, 10.5, 1.6), RED),
                                       (ring(10.5, 10.5, 4, 1.2), RED)]),
}


def main():
    for name, (width, height, shapes) in sorted(PICTURES.items()):
        path = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        icons.write_png(path, width, icons.render(width, shapes, height))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
