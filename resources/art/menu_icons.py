"""The toolkit's twenty-two menu icons (icon groups 1600 to 1621), 32 x 32:
light glyphs on a dark machined badge, so they read on every tile colour of
the pop-up menu (grey, the blue of a checked item, the green of the exit item)."""

import math

from canvas import (ACCENT, ACCENT_GLOW, BRIGHT_RED, GREEN, GREY_130, GREY_180, GREY_230,
                    PANEL_DARK, PANEL_LIGHT, WHITE, YELLOW, Sketch, led, with_alpha)

GLYPH = (236, 238, 242)


def badge():
    sk = Sketch(32, 32)
    sk.shadow((1.5, 1.5, 30.5, 30.5), radius=0.8, strength=110, offset=(0.4, 0.8))
    sk.rect((1, 1, 31, 31), fill=(8, 8, 10), radius=5)
    sk.gradient((1.8, 1.8, 30.2, 30.2), PANEL_LIGHT, PANEL_DARK)
    sk.rect((1, 1, 31, 31), outline=(0, 0, 0, 255), radius=5, width=0.8)
    sk.line([(5, 2.4), (27, 2.4)], (255, 255, 255, 60), width=0.6)
    return sk


def arrow(sk, start, end, colour=GLYPH, width=2.2, head=5.0, both=False):
    sk.line([start, end], colour, width=width)
    for tip, tail in ((end, start), (start, end)) if both else ((end, start),):
        a = math.atan2(tip[1] - tail[1], tip[0] - tail[0])
        left = (tip[0] - head * math.cos(a - 0.5), tip[1] - head * math.sin(a - 0.5))
        right = (tip[0] - head * math.cos(a + 0.5), tip[1] - head * math.sin(a + 0.5))
        sk.polygon([tip, left, right], fill=colour)


def small_knob(sk, cx, cy, r, angle=90):
    sk.circle(cx, cy, r + 0.8, fill=(6, 6, 8))
    sk.radial(cx, cy, r, (200, 204, 210), (90, 94, 100), focus=(0.4, 0.5))
    a = math.radians(angle)
    sk.line([(cx + r * 0.2 * math.cos(a), cy - r * 0.2 * math.sin(a)),
             (cx + r * 0.9 * math.cos(a), cy - r * 0.9 * math.sin(a))], ACCENT, width=1.6)


def mouse(sk, cx, cy, scale=1.0, colour=GLYPH):
    w, h = 9 * scale, 13 * scale
    sk.rect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), fill=colour, radius=4.2 * scale)
    sk.line([(cx - w / 2, cy - h / 2 + 5 * scale), (cx + w / 2, cy - h / 2 + 5 * scale)],
            PANEL_DARK, width=0.8, rounded=False)
    sk.line([(cx, cy - h / 2), (cx, cy - h / 2 + 5 * scale)], PANEL_DARK, width=0.8,
            rounded=False)


def turn_by_right():
    sk = badge()
    small_knob(sk, 16, 12, 7, angle=30)
    arrow(sk, (7, 25), (26, 25), ACCENT_GLOW)
    return sk


def up_and_down():
    sk = badge()
    small_knob(sk, 12, 16, 7, angle=90)
    arrow(sk, (25, 7), (25, 25), ACCENT_GLOW, both=True)
    return sk


def angular():
    sk = badge()
    small_knob(sk, 16, 16, 6, angle=135)
    sk.arc((5, 5, 27, 27), 150, 350, ACCENT_GLOW, width=2)
    a = math.radians(-10)
    tip = (16 + 11 * math.cos(a), 16 + 11 * math.sin(a))
    sk.polygon([(tip[0] + 2.5, tip[1] - 3.5), (tip[0] - 3, tip[1] - 1), (tip[0] + 2, tip[1] + 3.5)],
               fill=ACCENT_GLOW)
    return sk


def value_box_corner(corner):
    """Where the value tip appears: left top, right top, right bottom, left bottom."""
    sk = badge()
    sk.rect((5, 6, 27, 26), outline=GREY_130, width=1, radius=1)
    small_knob(sk, 16, 16, 4.5)
    boxes = {1: (5, 6, 16, 12), 2: (16, 6, 27, 12), 3: (16, 20, 27, 26), 4: (5, 20, 16, 26)}
    box = boxes[corner]
    sk.rect(box, fill=ACCENT, outline=ACCENT_GLOW, width=0.7, radius=1)
    sk.line([(box[0] + 2.5, (box[1] + box[3]) / 2), (box[2] - 2.5, (box[1] + box[3]) / 2)],
            WHITE, width=1.2)
    return sk


def edit():
    sk = badge()
    sk.rect((4, 11, 25, 22), fill=(248, 248, 250), outline=(0, 0, 0), width=0.8, radius=1)
    sk.text((6.5, 16.8), "1.0", 8, (20, 20, 24), bold=True, anchor="lm")
    sk.line([(20, 13.5), (20, 20)], ACCENT, width=0.9, rounded=False)
    sk.polygon([(21, 22), (28, 8), (30.5, 9.3), (23.5, 23.2), (20.5, 25)], fill=YELLOW,
               outline=(40, 40, 20))
    sk.polygon([(20.5, 25), (21, 22), (23.5, 23.2)], fill=(30, 30, 30))
    return sk


def adjust():
    sk = badge()
    for i, (x, cap) in enumerate(((9, 19), (16, 11), (23, 15))):
        sk.line([(x, 6), (x, 26)], (8, 8, 10), width=2.2)
        sk.rect((x - 3.5, cap - 2, x + 3.5, cap + 2), fill=GREY_230, outline=(0, 0, 0),
                width=0.6, radius=0.8)
        sk.line([(x - 2.5, cap), (x + 2.5, cap)], ACCENT, width=0.9, rounded=False)
    return sk


def lamp_icon(on):
    sk = badge()
    led(sk, 16, 16, 7.5, GREEN if on else (120, 130, 120), on)
    return sk


def latency():
    sk = badge()
    sk.rect((14, 3.5, 18, 6.5), fill=GREY_180, radius=0.8)
    sk.circle(16, 17.5, 10.5, fill=(248, 248, 250), outline=(0, 0, 0), width=0.8)
    for i in range(12):
        a = math.radians(i * 30)
        sk.line([(16 + 8.2 * math.cos(a), 17.5 + 8.2 * math.sin(a)),
                 (16 + 9.4 * math.cos(a), 17.5 + 9.4 * math.sin(a))], (40, 40, 44), width=0.7)
    sk.polygon([(16, 17.5), (16 + 8.5 * math.cos(math.radians(-90)),
                              17.5 + 8.5 * math.sin(math.radians(-90))),
                (16 + 8.5 * math.cos(math.radians(-30)), 17.5 + 8.5 * math.sin(math.radians(-30)))],
               fill=with_alpha(ACCENT, 150))
    sk.line([(16, 17.5), (16, 10)], (20, 20, 24), width=1.3)
    sk.line([(16, 17.5), (22.5, 13.7)], BRIGHT_RED, width=1.0)
    sk.circle(16, 17.5, 1.3, fill=(20, 20, 24))
    return sk


def exit_menu():
    sk = badge()
    sk.line([(13, 6), (6, 6), (6, 26), (13, 26)], GLYPH, width=2.2)
    arrow(sk, (11, 16), (27, 16), BRIGHT_RED, width=2.6, head=6)
    return sk


def limit(to_top):
    sk = badge()
    bar_y = 7 if to_top else 25
    sk.line([(7, bar_y), (25, bar_y)], ACCENT_GLOW, width=2.6)
    if to_top:
        arrow(sk, (16, 26), (16, 10.5), GLYPH, width=2.4, head=6)
    else:
        arrow(sk, (16, 6), (16, 21.5), GLYPH, width=2.4, head=6)
    return sk


def default_value():
    sk = badge()
    sk.arc((6, 6, 26, 26), 300, 210, GLYPH, width=2.2)
    a = math.radians(210)
    tip = (16 + 10 * math.cos(a), 16 + 10 * math.sin(a))
    sk.polygon([(tip[0] - 4, tip[1] - 1), (tip[0] + 2.5, tip[1] - 4.5), (tip[0] + 2, tip[1] + 3)],
               fill=GLYPH)
    sk.circle(16, 16, 3.2, fill=ACCENT_GLOW)
    return sk


def predefined():
    sk = badge()
    for i, y in enumerate((9, 16, 23)):
        chosen = i == 1
        if chosen:
            sk.rect((5, y - 3.2, 27, y + 3.2), fill=ACCENT, radius=1)
        sk.circle(8.5, y, 1.6, fill=WHITE if chosen else GREY_180)
        sk.line([(12, y), (24 - 4 * (i == 2), y)], WHITE if chosen else GREY_180, width=1.6)
    return sk


def sequential():
    sk = badge()
    steps = [(5, 26), (5, 21), (11, 21), (11, 15), (17, 15), (17, 9), (24, 9)]
    sk.line(steps, GLYPH, width=2.0)
    arrow(sk, (22, 9), (28, 9), ACCENT_GLOW, width=2.0, head=4.5)
    return sk


def set_by_position():
    sk = badge()
    sk.circle(16, 16, 10, outline=GLYPH, width=1.6)
    sk.circle(16, 16, 5, outline=GLYPH, width=1.4)
    for a, b in (((16, 3), (16, 9)), ((16, 23), (16, 29)), ((3, 16), (9, 16)), ((23, 16), (29, 16))):
        sk.line([a, b], GLYPH, width=1.4)
    sk.circle(16, 16, 2.2, fill=BRIGHT_RED)
    return sk


def grab_and_move():
    sk = badge()
    arrow(sk, (16, 4.5), (16, 27.5), GLYPH, width=1.8, head=4.5, both=True)
    arrow(sk, (4.5, 16), (27.5, 16), GLYPH, width=1.8, head=4.5, both=True)
    sk.circle(16, 16, 3.5, fill=ACCENT_GLOW, outline=(0, 0, 0), width=0.6)
    return sk


def mouse_captured():
    sk = badge()
    for (x, y, dx, dy) in ((5, 5, 1, 1), (27, 5, -1, 1), (27, 27, -1, -1), (5, 27, 1, -1)):
        sk.line([(x, y + 6 * dy), (x, y), (x + 6 * dx, y)], ACCENT_GLOW, width=1.8)
    mouse(sk, 16, 16.5)
    return sk


def direct_position():
    sk = badge()
    sk.line([(5, 24), (27, 24)], (8, 8, 10), width=3)
    sk.rect((17, 20, 22, 28), fill=GREY_230, outline=(0, 0, 0), width=0.6, radius=0.8)
    pointer = [(10, 4), (10, 19), (13.5, 15.8), (16.2, 21.5), (18.6, 20.4), (15.9, 14.8),
               (20.6, 14.6)]
    sk.polygon(pointer, fill=WHITE, outline=(0, 0, 0))
    arrow(sk, (21.5, 9), (21.5, 17.5), ACCENT_GLOW, width=1.6, head=4)
    return sk


def menu_icons():
    """(resource id, 32 x 32 picture) of every toolkit icon, in table order."""
    makers = [turn_by_right, up_and_down, angular,
              lambda: value_box_corner(1), lambda: value_box_corner(2),
              lambda: value_box_corner(3), lambda: value_box_corner(4),
              edit, adjust, lambda: lamp_icon(False), lambda: lamp_icon(True), latency,
              exit_menu, lambda: limit(True), default_value, lambda: limit(False), predefined,
              sequential, set_by_position, grab_and_move, mouse_captured, direct_position]
    return [(1600 + i, make().result()) for i, make in enumerate(makers)]

