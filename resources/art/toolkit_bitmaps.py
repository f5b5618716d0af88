"""The toolkit's nineteen bitmaps (resources 1500 to 1518): switch and button
states, lamps, the note symbols of the value-entry dialog, knob faces, slider
tracks and caps, the default background tile, meters and a name plate."""

import math

from canvas import (ACCENT, ACCENT_GLOW, BLACK, GREEN, GREY_110, GREY_130, GREY_180, GREY_230,
                    PANEL, PANEL_DARK, PANEL_LIGHT, RED, WHITE, YELLOW, Sketch, knob, led, mix,
                    scale_ticks)


def toggle(on):
    """Small slide switch, 24 x 16: the slot lights up and the cap moves right when on."""
    sk = Sketch(24, 16, PANEL)
    slot = (1.5, 3, 22.5, 13)
    sk.rect(slot, fill=(10, 11, 13), radius=5)
    if on:
        sk.gradient((2.5, 4, 21.5, 12), mix(ACCENT, WHITE, 0.25), mix(ACCENT, BLACK, 0.3))
        sk.rect((2.5, 4, 21.5, 12), outline=(0, 0, 0, 90), radius=4, width=0.6)
    cx = 16.5 if on else 7.5
    sk.shadow((cx - 6, 2, cx + 6, 14), radius=1.0, strength=140, offset=(0.3, 0.8))
    sk.rect((cx - 6, 2, cx + 6, 14), fill=GREY_180, radius=3)
    sk.gradient((cx - 5.3, 2.7, cx + 5.3, 13.3), (235, 237, 240), (120, 124, 130))
    sk.rect((cx - 6, 2, cx + 6, 14), outline=(20, 20, 22), radius=3, width=0.6)
    for dx in (-2, 0, 2):
        sk.line([(cx + dx, 5.5), (cx + dx, 10.5)], (70, 72, 78), width=0.7)
    return sk.result()


def push_button(on):
    """Rectangular push button, 33 x 23, with a lamp strip that lights when on."""
    sk = Sketch(33, 23, PANEL_DARK)
    sk.rect((0.5, 0.5, 32.5, 22.5), fill=(12, 12, 14), radius=3)
    inset = 1.6 if on else 0.0
    top = mix(PANEL_LIGHT, WHITE, 0.25) if not on else PANEL_LIGHT
    sk.gradient((2, 2 + inset * 0.5, 31, 21), top, mix(PANEL, BLACK, 0.25))
    sk.rect((2, 2 + inset * 0.5, 31, 21), outline=(0, 0, 0, 160), radius=2.5, width=0.7)
    if not on:
        sk.line([(3, 3), (30, 3)], (255, 255, 255, 90), width=0.6)
    strip = (8, 8 + inset * 0.5, 25, 12 + inset * 0.5)
    sk.rect(strip, fill=(6, 6, 8), radius=1.5)
    if on:
        sk.gradient((8.8, 8.8 + inset * 0.5, 24.2, 11.2 + inset * 0.5), ACCENT_GLOW, ACCENT)
    else:
        sk.rect((8.8, 8.8, 24.2, 11.2), fill=mix(ACCENT, BLACK, 0.7), radius=1)
    sk.line([(10, 16.5 + inset * 0.5), (23, 16.5 + inset * 0.5)], (0, 0, 0, 90), width=0.8)
    return sk.result()


def lamp(on):
    sk = Sketch(16, 16, PANEL)
    led(sk, 8, 8, 5.2, GREEN, on)
    return sk.result()


def note(sk, x, y, kind, dotted=False, triplet=False):
    """One note symbol in a 32 x 32 cell at (x, y). kind: 0 whole ... 4 sixteenth."""
    ink = (16, 16, 18)
    hx, hy = x + 12.5, y + 22.5
    hollow = kind <= 1
    rx, ry = (4.6, 3.1) if kind == 0 else (4.0, 2.8)
    tilt = math.radians(-20 if kind else -8)
    outer = [(hx + rx * math.cos(t) * math.cos(tilt) - ry * math.sin(t) * math.sin(tilt),
              hy + rx * math.cos(t) * math.sin(tilt) + ry * math.sin(t) * math.cos(tilt))
             for t in (i * math.pi / 24 for i in range(48))]
    sk.polygon(outer, fill=ink)
    if hollow:
        ix, iy = (2.8, 1.5) if kind == 0 else (2.7, 1.3)
        inner_tilt = math.radians(35 if kind == 0 else -30)
        inner = [(hx + ix * math.cos(t) * math.cos(inner_tilt) - iy * math.sin(t) * math.sin(inner_tilt),
                  hy + ix * math.cos(t) * math.sin(inner_tilt) + iy * math.sin(t) * math.cos(inner_tilt))
                 for t in (i * math.pi / 24 for i in range(48))]
        sk.polygon(inner, fill=GREY_230)
    if kind >= 1:
        stem_x = hx + 3.55
        sk.line([(stem_x, hy - 1), (stem_x, y + 6)], ink, width=1.1, rounded=False)
        for f in range(kind - 2):
            fy = y + 6 + f * 4.2
            sk.polygon([(stem_x - 0.5, fy), (stem_x + 0.6, fy), (stem_x + 5.5, fy + 4.5),
                        (stem_x + 5.8, fy + 8.5), (stem_x + 4.8, fy + 9.5), (stem_x + 4.2, fy + 6.4),
                        (stem_x - 0.5, fy + 3.2)], fill=ink)
    if dotted:
        sk.circle(hx + 7.6, hy + 0.4, 1.4, fill=ink)
    if triplet:
        bx = x + 22 if kind >= 1 else x + 17
        sk.text((bx, y + 8.5), "3", 8, (16, 16, 18), bold=True, anchor="mm")
        sk.line([(bx - 5, y + 10.5), (bx - 5, y + 8.5), (bx - 3, y + 8.5)], ink, width=0.6)
        sk.line([(bx + 3, y + 8.5), (bx + 5, y + 8.5), (bx + 5, y + 10.5)], ink, width=0.6)


def note_symbols():
    """160 x 96: five note values (whole to sixteenth) in three rows: plain,
    triplet, dotted; black on the value-entry dialog's light grey."""
    sk = Sketch(160, 96, GREY_230)
    for row in range(3):
        for column in range(5):
            x, y = column * 32, row * 32
            sk.line([(x + 0.5, y + 31.5), (x + 31.5, y + 31.5), (x + 31.5, y + 0.5)],
                    (150, 150, 150), width=0.8, rounded=False)
            sk.line([(x + 0.5, y + 31), (x + 0.5, y + 0.5), (x + 31, y + 0.5)], WHITE,
                    width=0.8, rounded=False)
            note(sk, x, y, column, dotted=row == 2, triplet=row == 1)
    return sk.result()


def knob_face(size):
    """Round knob face: black outside the disc, as the disc-mask blit expects;
    the control draws its own pointer."""
    sk = Sketch(size, size, BLACK)
    r = size / 2
    knob(sk, r, r, r - 0.2, ticks=size >= 40)
    return sk.result()


def slider_track(length, thickness, vertical):
    w, h = (thickness, length) if vertical else (length, thickness)
    sk = Sketch(w, h, PANEL)
    sk.brushed((0, 0, w, h), PANEL, grain=length + thickness, amount=6, vertical=not vertical)
    c = thickness / 2
    steps = 11
    for i in range(steps):
        t = 6 + (length - 12) * i / (steps - 1)
        major = i % 5 == 0
        a, b = (1, 4.5) if major else (2, 4)
        colour = GREY_180 if major else GREY_110
        if vertical:
            sk.line([(a, t), (b, t)], colour, width=0.8, rounded=False)
            sk.line([(w - a, t), (w - b, t)], colour, width=0.8, rounded=False)
        else:
            sk.line([(t, a), (t, b)], colour, width=0.8, rounded=False)
            sk.line([(t, h - a), (t, h - b)], colour, width=0.8, rounded=False)
    slot = (c - 1.8, 3, c + 1.8, length - 3)
    if not vertical:
        slot = (3, c - 1.8, length - 3, c + 1.8)
    sk.rect(slot, fill=(6, 6, 8), radius=1.8)
    sk.rect(slot, outline=(255, 255, 255, 40), radius=1.8, width=0.5)
    return sk.result()


def fader_cap(w, h, vertical):
    sk = Sketch(w, h, PANEL)
    sk.shadow((1, 1, w - 1, h - 1), radius=0.8, strength=160, offset=(0.4, 0.8))
    sk.rect((0.5, 0.5, w - 0.5, h - 0.5), fill=(20, 20, 22), radius=1.5)
    sk.gradient((1.2, 1.2, w - 1.2, h - 1.2), (232, 234, 238), (110, 114, 120),
                horizontal=not vertical)
    for i in range(1, 4):
        if vertical:
            y = h * i / 4
            sk.line([(2.5, y), (w - 2.5, y)], (60, 62, 66, 140), width=0.5, rounded=False)
        else:
            x = w * i / 4
            sk.line([(x, 2.5), (x, h - 2.5)], (60, 62, 66, 140), width=0.5, rounded=False)
    if vertical:
        sk.line([(1.5, h / 2), (w - 1.5, h / 2)], ACCENT, width=1.3, rounded=False)
    else:
        sk.line([(w / 2, 1.5), (w / 2, h - 1.5)], ACCENT, width=1.3, rounded=False)
    return sk.result()


def background_tile():
    """80 x 80 dark brushed panel that repeats without a seam: every row is one
    shade, so tiles meet invisibly in both directions."""
    sk = Sketch(80, 80, PANEL)
    sk.brushed((0, 0, 80, 80), PANEL, grain=1512, amount=9)
    return sk.result()


def screw():
    sk = Sketch(12, 12, PANEL)
    sk.circle(6, 6, 5.4, fill=(14, 14, 16))
    sk.radial(6, 6, 4.8, (210, 212, 216), (90, 92, 98), focus=(0.4, 0.5))
    sk.line([(3.4, 8.2), (8.6, 3.8)], (40, 40, 44), width=1.1)
    return sk.result()


def name_plate():
    """300 x 50 brushed plate with the maker's name."""
    sk = Sketch(300, 50, PANEL_DARK)
    sk.brushed((0, 0, 300, 50), (58, 61, 68), grain=1514, amount=8)
    sk.gradient((0, 0, 300, 50), (255, 255, 255, 40), (0, 0, 0, 60))
    sk.rect((0.5, 0.5, 299.5, 49.5), outline=(0, 0, 0, 200), width=1)
    sk.line([(1, 1.5), (299, 1.5)], (255, 255, 255, 70), width=0.8)
    sk.text((16, 25.5), "ORLANDA", 22, (236, 238, 242), bold=True, anchor="lm", spacing=3)
    sk.line([(157, 13), (157, 38)], ACCENT, width=1.2)
    sk.text((167, 20), "AUDIO PLUG-INS", 9.5, GREY_180, bold=True, anchor="lm", spacing=1.2)
    sk.text((167, 32), "studio processing", 9, GREY_130, anchor="lm")
    for x in (7, 293):
        sk.paste(_screw_sketch(), x - 4, 21)
    return sk.result()


def _screw_sketch():
    sk = Sketch(8, 8)
    sk.circle(4, 4, 3.6, fill=(14, 14, 16))
    sk.radial(4, 4, 3.1, (200, 202, 206), (80, 82, 88), focus=(0.4, 0.5))
    sk.line([(2.3, 5.5), (5.7, 2.5)], (40, 40, 44), width=0.8)
    return sk


def level_meter():
    """50 x 100 stereo bar meter: green, yellow and red segments, partly lit."""
    sk = Sketch(50, 100, PANEL_DARK)
    sk.rect((3, 3, 47, 97), fill=(8, 8, 10), radius=2)
    segments = 20
    levels = (14, 11)
    for channel, x in enumerate((9, 27)):
        for i in range(segments):
            y1 = 93 - i * 4.4
            colour = GREEN if i < 13 else (YELLOW if i < 17 else RED)
            lit = i < levels[channel]
            fill = colour if lit else mix(colour, BLACK, 0.78)
            sk.rect((x, y1 - 3.2, x + 14, y1), fill=fill, radius=0.6)
    sk.text((16, 99), "L", 5, GREY_130, bold=True, anchor="md")
    sk.text((34, 99), "R", 5, GREY_130, bold=True, anchor="md")
    return sk.result()


def needle_meter():
    """100 x 50 moving-coil meter with a warm back-lit face."""
    sk = Sketch(100, 50, PANEL_DARK)
    sk.rect((2, 2, 98, 48), fill=(10, 10, 12), radius=3)
    sk.gradient((4, 4, 96, 46), (250, 236, 196), (214, 190, 138))
    cx, cy, r = 50, 58, 44
    sk.arc((cx - r, cy - r, cx + r, cy + r), 232, 308, (30, 30, 30), width=0.8)
    sk.arc((cx - r, cy - r, cx + r, cy + r), 290, 308, (200, 30, 20), width=2.2)
    for i in range(9):
        a = math.radians(128 - i * 9.5)
        ro = r + (5 if i % 2 == 0 else 3)
        colour = (200, 30, 20) if i >= 7 else (30, 30, 30)
        sk.line([(cx + r * math.cos(a), cy - r * math.sin(a)),
                 (cx + ro * math.cos(a), cy - ro * math.sin(a))], colour, width=0.8)
    sk.text((50, 30), "VU", 8, (40, 36, 30), bold=True, anchor="mm")
    a = math.radians(103)
    sk.line([(cx, cy), (cx + (r + 4) * math.cos(a), cy - (r + 4) * math.sin(a))], (20, 20, 20),
            width=0.9)
    sk.gradient((4, 4, 96, 14), (255, 255, 255, 70), (255, 255, 255, 0))
    return sk.result()


def knob_with_scale():
    """80 x 100 panel section: a knob over a printed scale with a label."""
    sk = Sketch(80, 100, PANEL)
    sk.brushed((0, 0, 80, 100), PANEL, grain=1518, amount=6)
    scale_ticks(sk, 40, 44, 31, 36, GREY_180, count=11, width=1.0)
    sk.text((16, 72), "0", 7, GREY_130, anchor="mm")
    sk.text((64, 72), "10", 7, GREY_130, anchor="mm")
    knob(sk, 40, 44, 26)
    sk.text((40, 90), "GAIN", 8, GREY_230, bold=True, anchor="mm", spacing=1.5)
    return sk.result()


def toolkit_bitmaps():
    """(resource id, picture, bits per pixel) of every toolkit bitmap."""
    pictures = [
        (1500, toggle(False)), (1501, toggle(True)),
        (1502, push_button(False)), (1503, push_button(True)),
        (1504, lamp(False)), (1505, lamp(True)),
        (1506, note_symbols()),
        (1507, knob_face(32)),
        (1508, slider_track(128, 17, vertical=True)), (1509, fader_cap(15, 20, vertical=True)),
        (1510, slider_track(128, 17, vertical=False)), (1511, fader_cap(20, 15, vertical=False)),
        (1512, background_tile()),
        (1513, screw()),
        (1514, name_plate()),
        (1515, level_meter()),
        (1516, needle_meter()),
        (1517, knob_face(50)),
        (1518, knob_with_scale()),
    ]
    return [(rid, picture, 24) for rid, picture in pictures]
