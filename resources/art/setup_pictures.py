"""The setup program's pictures: the main window background (1000, 640 x 480),
the page backgrounds (500, 501, 502, 400 x 400 at 8 bits per pixel) and the
program icon (group 100). A page opens over the window's lower right, so the
window keeps its name and its hardware on the left and at the top; the wizard
pages show only their left and right 50 columns, the message pages only their
top and bottom 40 rows."""

import math
import random

from canvas import (ACCENT, ACCENT_GLOW, BLACK, GREEN, GREY_110, GREY_130, GREY_180, GREY_230,
                    PANEL, PANEL_DARK, RED, YELLOW, Sketch, knob, led, mix, scale_ticks)


def vignette(sk, strength=110):
    """Darkens the edges so the centre of the picture carries the light."""
    w, h = sk.width, sk.height
    sk.radial(w / 2, h / 2, max(w, h) * 0.75, (0, 0, 0, 0), (0, 0, 0, strength),
              mask_circle=False)


def screw(sk, cx, cy, r=4.0, grain=0):
    sk.circle(cx, cy, r, fill=(10, 10, 12))
    sk.radial(cx, cy, r * 0.86, (200, 202, 206), (78, 80, 86), focus=(0.4, 0.5))
    a = random.Random(grain).uniform(0, math.pi)
    dx, dy = math.cos(a) * r * 0.6, math.sin(a) * r * 0.6
    sk.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], (36, 36, 40), width=r * 0.25)


def panel(sk, box, grain, base=PANEL):
    x0, y0, x1, y1 = box
    sk.shadow(box, radius=4, strength=170, offset=(0, 3))
    sk.rect(box, fill=(8, 8, 10), radius=4)
    inner = (x0 + 1, y0 + 1, x1 - 1, y1 - 1)
    sk.brushed(inner, base, grain=grain, amount=7)
    sk.gradient(inner, (255, 255, 255, 26), (0, 0, 0, 70))
    sk.line([(x0 + 4, y0 + 1.5), (x1 - 4, y0 + 1.5)], (255, 255, 255, 60), width=0.8)


def labelled_knob(sk, cx, cy, r, label, pointer, lit_arc=None):
    scale_ticks(sk, cx, cy, r + 4, r + 9, GREY_180, count=11, width=1.2)
    if lit_arc is not None:
        start = 225
        sk.arc((cx - r - 2.5, cy - r - 2.5, cx + r + 2.5, cy + r + 2.5), -start,
               -pointer, ACCENT, width=1.6)
    knob(sk, cx, cy, r, pointer=pointer)
    sk.text((cx, cy + r + 20), label, 10, GREY_230, bold=True, anchor="mm", spacing=1.6)


def spectrum_display(sk, box):
    x0, y0, x1, y1 = box
    sk.rect(box, fill=(4, 6, 8), radius=3)
    sk.rect((x0 + 3, y0 + 3, x1 - 3, y1 - 3), fill=(6, 18, 24), radius=2)
    for i in range(1, 6):
        y = y0 + 3 + (y1 - y0 - 6) * i / 6
        sk.line([(x0 + 4, y), (x1 - 4, y)], (30, 70, 80, 120), width=0.5, rounded=False)
    for i in range(1, 8):
        x = x0 + 3 + (x1 - x0 - 6) * i / 8
        sk.line([(x, y0 + 4), (x, y1 - 4)], (30, 70, 80, 120), width=0.5, rounded=False)
    points = []
    steps = 80
    for i in range(steps + 1):
        t = i / steps
        level = (0.55 + 0.25 * math.sin(t * 9.0) * math.exp(-t * 1.4) + 0.18 * math.exp(
            -((t - 0.3) ** 2) / 0.004) - 0.35 * t * t)
        points.append((x0 + 5 + (x1 - x0 - 10) * t, y1 - 6 - (y1 - y0 - 14) * level))
    fill = points + [(x1 - 5, y1 - 5), (x0 + 5, y1 - 5)]
    sk.polygon(fill, fill=(0, 168, 200, 70))
    sk.line(points, ACCENT_GLOW, width=1.4)
    sk.gradient((x0 + 3, y0 + 3, x1 - 3, y0 + (y1 - y0) / 2), (255, 255, 255, 22),
                (255, 255, 255, 0))


def bar_meter(sk, x, y, length, level, segments=24):
    for i in range(segments):
        colour = GREEN if i < segments * 0.66 else (YELLOW if i < segments * 0.85 else RED)
        lit = i < level
        x1 = x + i * (length / segments)
        sk.rect((x1, y, x1 + length / segments - 1.6, y + 5), radius=0.6,
                fill=colour if lit else mix(colour, BLACK, 0.8))


def window_background():
    sk = Sketch(640, 480, PANEL_DARK)
    sk.brushed((0, 0, 640, 480), (36, 38, 43), grain=1000, amount=6)
    sk.gradient((0, 0, 640, 480), (255, 255, 255, 18), (0, 0, 0, 90))
    # Header: the maker's name and the product line.
    sk.text((40, 58), "ORLANDA", 46, (238, 240, 244), bold=True, anchor="ls", spacing=7)
    sk.line([(42, 72), (300, 72)], ACCENT, width=2)
    sk.text((42, 94), "AUDIO PLUG-INS", 15, GREY_180, bold=True, anchor="ls", spacing=3.2)
    sk.text((42, 116), "Studio processing for your host", 13, GREY_130, anchor="ls")
    spectrum_display(sk, (470, 30, 612, 140))
    # Hardware strip: knobs and meters on a front panel.
    panel(sk, (28, 170, 452, 352), grain=1001, base=(52, 55, 62))
    for i, (label, pointer) in enumerate((("INPUT", 160), ("DRIVE", 60), ("TONE", 100),
                                          ("OUTPUT", 20))):
        labelled_knob(sk, 84 + i * 104, 240, 28, label, pointer, lit_arc=True)
    sk.rect((48, 304, 432, 336), fill=(6, 6, 8), radius=3)
    bar_meter(sk, 56, 310, 368, 17)
    bar_meter(sk, 56, 321, 368, 14)
    for x, y in ((36, 178), (444, 178), (36, 344), (444, 344)):
        screw(sk, x, y, 3.6, grain=x + y)
    # Lamps and version line.
    for i, (colour, lit) in enumerate(((GREEN, True), (ACCENT, True), (RED, False))):
        led(sk, 48 + i * 22, 392, 4.2, colour, lit)
    sk.text((118, 396), "READY", 10, GREY_130, bold=True, anchor="ls", spacing=2)
    sk.text((40, 452), "Orlanda Plug-Ins Installer  \u2022  version 1.06", 11, GREY_110,
            anchor="ls")
    vignette(sk, 70)
    return sk.result()


def side_strip(sk, x0, grain):
    """One of the 50-pixel side strips that a wizard page leaves visible."""
    sk.rect((x0 + 8, 14, x0 + 42, 386), fill=(10, 10, 12), radius=4)
    sk.brushed((x0 + 9, 15, x0 + 41, 385), (46, 49, 55), grain=grain, amount=8, vertical=True)
    screw(sk, x0 + 25, 28, 4, grain=grain)
    screw(sk, x0 + 25, 372, 4, grain=grain + 1)


def page_background():
    """Bitmap 500: the wizard pages (welcome, licence, folder)."""
    sk = Sketch(400, 400, PANEL_DARK)
    sk.gradient((0, 0, 400, 400), (44, 47, 54), (18, 19, 22))
    side_strip(sk, 0, 500)
    side_strip(sk, 350, 510)
    for i in range(10):
        led(sk, 25, 70 + i * 26, 3.2, ACCENT if i < 6 else GREY_110, i < 6)
    for i in range(5):
        knob(sk, 375, 86 + i * 56, 11, pointer=210 - i * 50)
    vignette(sk, 60)
    return sk.result()


def message_background():
    """Bitmap 501: the message pages, whose top and bottom 40 rows show."""
    sk = Sketch(400, 400, PANEL_DARK)
    sk.gradient((0, 0, 400, 400), (40, 43, 50), (16, 17, 20))
    sk.brushed((0, 0, 400, 40), (52, 55, 62), grain=501, amount=8)
    sk.brushed((0, 360, 400, 400), (40, 43, 49), grain=502, amount=8)
    sk.line([(0, 39), (400, 39)], ACCENT, width=1.5)
    sk.line([(0, 361), (400, 361)], ACCENT, width=1.5)
    sk.text((14, 27), "ORLANDA", 17, (236, 238, 242), bold=True, anchor="ls", spacing=3)
    sk.text((386, 26), "PLUG-INS", 10, GREY_180, bold=True, anchor="rs", spacing=2)
    for i in range(8):
        led(sk, 20 + i * 16, 380, 3, GREEN if i < 5 else GREY_110, i < 5)
    screw(sk, 384, 380, 4, grain=503)
    return sk.result()


def components_background():
    """Bitmap 502: the components page, with rack ears and level meters at the sides."""
    sk = Sketch(400, 400, PANEL_DARK)
    sk.gradient((0, 0, 400, 400), (42, 45, 52), (18, 19, 22))
    for x0, grain in ((0, 520), (350, 530)):
        side_strip(sk, x0, grain)
        sk.rect((x0 + 14, 50, x0 + 36, 350), fill=(6, 6, 8), radius=2)
        rng = random.Random(grain)
        level = rng.randint(18, 26)
        for i in range(30):
            colour = GREEN if i < 20 else (YELLOW if i < 26 else RED)
            y = 344 - i * 9.8
            sk.rect((x0 + 17, y - 6.5, x0 + 33, y), radius=0.8,
                    fill=colour if i < level else mix(colour, BLACK, 0.8))
    vignette(sk, 60)
    return sk.result()


def program_icon(size):
    sk = Sketch(size, size)
    s = size / 32
    sk.rect((1 * s, 1 * s, 31 * s, 31 * s), fill=(8, 8, 10), radius=6 * s)
    sk.gradient((1.8 * s, 1.8 * s, 30.2 * s, 30.2 * s), (70, 74, 84), (22, 24, 28))
    sk.arc((3.5 * s, 3.5 * s, 28.5 * s, 28.5 * s), 135, 405, (20, 50, 58), width=2.2 * s)
    sk.arc((3.5 * s, 3.5 * s, 28.5 * s, 28.5 * s), 135, 330, ACCENT_GLOW, width=2.2 * s)
    knob(sk, 16 * s, 16 * s, 9 * s, pointer=30, ticks=size >= 32)
    return sk.result()


def setup_pictures():
    """(resource id, picture, bits per pixel) of the setup program's bitmaps."""
    return [(500, page_background(), 8), (501, message_background(), 8),
            (502, components_background(), 8), (1000, window_background(), 24)]


def setup_icon():
    return [program_icon(48), program_icon(32), program_icon(16)]

