"""Drawing surface for the artwork: everything is drawn at four times the
target size and scaled down, which gives smooth edges without an anti-aliasing
rasteriser. Randomness comes from seeded generators only, so every build draws
the same pixels."""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SCALE = 4
FONT_DIR = "/usr/share/fonts/truetype/liberation"

# The toolkit's palette, so the pictures sit well beside the drawn controls.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (204, 40, 20)
BRIGHT_RED = (252, 60, 30)
YELLOW = (240, 235, 54)
DARK_BLUE = (6, 28, 157)
BLUE = (15, 95, 226)
PALE_BLUE = (140, 147, 228)
TEAL = (3, 107, 122)
GREEN = (36, 167, 49)
GREY_64 = (64, 64, 64)
GREY_84 = (84, 84, 84)
GREY_110 = (110, 110, 110)
GREY_130 = (130, 130, 130)
GREY_180 = (180, 180, 180)
GREY_230 = (230, 230, 230)

# Panel colours of the product's hardware look.
PANEL_DARK = (28, 30, 34)
PANEL = (44, 47, 53)
PANEL_LIGHT = (70, 74, 82)
ACCENT = (0, 168, 200)
ACCENT_GLOW = (120, 225, 245)


def font(size, bold=False):
    name = "LiberationSans-Bold.ttf" if bold else "LiberationSans-Regular.ttf"
    path = os.path.join(FONT_DIR, name)
    if not os.path.exists(path):
        raise SystemExit("missing font %s (Debian package fonts-liberation)" % path)
    return ImageFont.truetype(path, size)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def with_alpha(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


class Sketch:
    """An RGBA picture of width x height pixels drawn in unscaled coordinates."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        if len(background) == 3:
            background = with_alpha(background)
        self.image = Image.new("RGBA", (width * SCALE, height * SCALE), background)
        self.draw = ImageDraw.Draw(self.image)

    def _xy(self, values):
        return [round(v * SCALE) for v in values]

    def _points(self, points):
        return [(round(x * SCALE), round(y * SCALE)) for x, y in points]

    def _colour(self, colour):
        if colour is None:
            return None
        return colour if len(colour) == 4 else with_alpha(colour)

    def rect(self, box, fill=None, outline=None, width=1.0, radius=0.0):
        args = dict(fill=self._colour(fill), outline=self._colour(outline),
                    width=max(1, round(width * SCALE)))
        if radius > 0:
            self.draw.rounded_rectangle(self._xy(box), radius=round(radius * SCALE), **args)
        else:
            self.draw.rectangle(self._xy(box), **args)

    def ellipse(self, box, fill=None, outline=None, width=1.0):
        self.draw.ellipse(self._xy(box), fill=self._colour(fill), outline=self._colour(outline),
                          width=max(1, round(width * SCALE)))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, points, fill=None, outline=None):
        self.draw.polygon(self._points(points), fill=self._colour(fill),
                          outline=self._colour(outline))

    def line(self, points, fill, width=1.0, rounded=True):
        scaled = self._points(points)
        w = max(1, round(width * SCALE))
        self.draw.line(scaled, fill=self._colour(fill), width=w, joint="curve")
        if rounded and w > 2:
            for x, y in (scaled[0], scaled[-1]):
                self.draw.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2),
                                  fill=self._colour(fill))

    def arc(self, box, start, end, fill, width=1.0):
        self.draw.arc(self._xy(box), start, end, fill=self._colour(fill),
                      width=max(1, round(width * SCALE)))

    def text(self, xy, text, size, fill, bold=False, anchor="la", spacing=0.0):
        face = font(round(size * SCALE), bold)
        if spacing == 0:
            self.draw.text(self._xy(xy), text, font=face, fill=self._colour(fill), anchor=anchor)
            return
        # Letter-spaced text for small-caps labels.
        total = sum(face.getlength(c) for c in text) + spacing * SCALE * (len(text) - 1)
        x, y = self._xy(xy)
        if anchor[0] == "m":
            x -= total / 2
        elif anchor[0] == "r":
            x -= total
        for c in text:
            self.draw.text((x, y), c, font=face, fill=self._colour(fill), anchor="l" + anchor[1])
            x += face.getlength(c) + spacing * SCALE

    def paste(self, other, x, y):
        """Composites another Sketch at (x, y)."""
        self.image.alpha_composite(other.image, (round(x * SCALE), round(y * SCALE)))

    def gradient(self, box, top, bottom, horizontal=False, mask=None):
        """Linear gradient over the box, optionally limited to a mask shape."""
        x0, y0, x1, y1 = self._xy(box)
        w, h = max(1, x1 - x0), max(1, y1 - y0)
        ramp = Image.linear_gradient("L")
        if horizontal:
            ramp = ramp.rotate(90, expand=True).transpose(Image.FLIP_LEFT_RIGHT)
        ramp = ramp.resize((w, h), Image.BICUBIC)
        layer = Image.composite(Image.new("RGBA", (w, h), self._colour(bottom)),
                                Image.new("RGBA", (w, h), self._colour(top)), ramp)
        self._place(layer, x0, y0, mask)

    def radial(self, cx, cy, r, inner, outer, mask_circle=True, focus=(0.0, 0.0)):
        """Radial gradient disc; focus shifts the light spot (fractions of r)."""
        size = max(1, round(2 * r * SCALE))
        ramp = Image.radial_gradient("L").resize((size * 2, size * 2), Image.BICUBIC)
        fx = round(size / 2 - focus[0] * size / 2)
        fy = round(size / 2 - focus[1] * size / 2)
        ramp = ramp.crop((fx, fy, fx + size, fy + size))
        layer = Image.composite(Image.new("RGBA", (size, size), self._colour(outer)),
                                Image.new("RGBA", (size, size), self._colour(inner)), ramp)
        mask = None
        if mask_circle:
            mask = Image.new("L", (size, size), 0)
            ImageDraw.Draw(mask).ellipse((0, 0, size - 1, size - 1), fill=255)
        x0, y0 = round((cx - r) * SCALE), round((cy - r) * SCALE)
        self._place(layer, x0, y0, mask)

    def _place(self, layer, x0, y0, mask):
        if mask is not None:
            alpha = layer.getchannel("A")
            alpha = Image.composite(alpha, Image.new("L", layer.size, 0), mask)
            layer.putalpha(alpha)
        self.image.alpha_composite(layer, (x0, y0))

    def shadow(self, box, radius=3.0, strength=120, offset=(0.0, 1.5), round_shape=False):
        """Soft drop shadow under a rectangle or an ellipse."""
        blur = round(radius * SCALE)
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        shape = ImageDraw.Draw(layer)
        dx, dy = offset
        x0, y0, x1, y1 = box
        scaled = self._xy((x0 + dx, y0 + dy, x1 + dx, y1 + dy))
        if round_shape:
            shape.ellipse(scaled, fill=(0, 0, 0, strength))
        else:
            shape.rectangle(scaled, fill=(0, 0, 0, strength))
        self.image.alpha_composite(layer.filter(ImageFilter.GaussianBlur(blur)))

    def brushed(self, box, base, grain, amount=10, vertical=False):
        """Brushed-metal streaks: each row (or column) a slightly different shade."""
        x0, y0, x1, y1 = self._xy(box)
        w, h = x1 - x0, y1 - y0
        rng = random.Random(grain)
        lines = (w if vertical else h) // SCALE + 1
        layer = Image.new("RGBA", (w, h))
        shape = ImageDraw.Draw(layer)
        for i in range(lines):
            shade = mix(base, WHITE if rng.random() < 0.5 else BLACK, rng.random() * amount / 100)
            if vertical:
                shape.rectangle((i * SCALE, 0, i * SCALE + SCALE - 1, h), fill=with_alpha(shade))
            else:
                shape.rectangle((0, i * SCALE, w, i * SCALE + SCALE - 1), fill=with_alpha(shade))
        self.image.alpha_composite(layer, (x0, y0))

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def knob(sk, cx, cy, r, pointer=None, cap=PANEL_LIGHT, accent=ACCENT, ticks=True):
    """A machined knob: knurled skirt, domed cap lit from the top left and,
    when pointer is an angle in degrees (0 = right, counter-clockwise), an index line."""
    sk.shadow((cx - r, cy - r, cx + r, cy + r), radius=r * 0.12, strength=150,
              offset=(r * 0.04, r * 0.1), round_shape=True)
    sk.radial(cx, cy, r, (92, 96, 104), (18, 19, 22), focus=(0.35, 0.45))
    if ticks:
        # Knurling on the skirt.
        for i in range(36):
            a = math.radians(i * 10)
            inner, outer = r * 0.80, r * 0.97
            sk.line([(cx + inner * math.cos(a), cy - inner * math.sin(a)),
                     (cx + outer * math.cos(a), cy - outer * math.sin(a))],
                    (12, 12, 14, 160), width=max(0.5, r * 0.04), rounded=False)
    cap_r = r * 0.76
    sk.circle(cx, cy, cap_r + r * 0.03, fill=(10, 10, 12))
    sk.radial(cx, cy, cap_r, mix(cap, WHITE, 0.45), mix(cap, BLACK, 0.45), focus=(0.45, 0.55))
    # Rim light.
    sk.arc((cx - cap_r, cy - cap_r, cx + cap_r, cy + cap_r), 200, 290,
           (255, 255, 255, 110), width=max(0.5, r * 0.04))
    if pointer is not None:
        a = math.radians(pointer)
        sk.line([(cx + cap_r * 0.25 * math.cos(a), cy - cap_r * 0.25 * math.sin(a)),
                 (cx + cap_r * 0.92 * math.cos(a), cy - cap_r * 0.92 * math.sin(a))],
                accent, width=max(1.0, r * 0.12))


def scale_ticks(sk, cx, cy, r_in, r_out, colour, count=11, start=225, end=-45, width=1.0):
    """Tick marks around a knob over its sweep (degrees, counter-clockwise)."""
    for i in range(count):
        a = math.radians(start + (end - start) * i / (count - 1))
        major = i in (0, count // 2, count - 1)
        ro = r_out if major else r_in + (r_out - r_in) * 0.6
        sk.line([(cx + r_in * math.cos(a), cy - r_in * math.sin(a)),
                 (cx + ro * math.cos(a), cy - ro * math.sin(a))], colour, width=width)


def led(sk, cx, cy, r, colour, lit):
    """A round indicator lamp, glowing when lit."""
    sk.circle(cx, cy, r * 1.15, fill=(8, 8, 10))
    if lit:
        glow = Sketch(sk.width, sk.height)
        glow.circle(cx, cy, r * 1.6, fill=with_alpha(colour, 110))
        glow.image = glow.image.filter(ImageFilter.GaussianBlur(r * SCALE * 0.5))
        sk.image.alpha_composite(glow.image)
        sk.radial(cx, cy, r, mix(colour, WHITE, 0.75), colour, focus=(0.3, 0.35))
    else:
        sk.radial(cx, cy, r, mix(colour, BLACK, 0.45), mix(colour, BLACK, 0.8),
                  focus=(0.3, 0.35))
    sk.circle(cx - r * 0.3, cy - r * 0.35, r * 0.28, fill=(255, 255, 255, 120 if lit else 50))
