// Run-time knob pictures for the gallery; see knob_faces.h.
#include "gallery/knob_faces.h"

#include "toolkit/toolkit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCapEdge = 0.78;  // the cap's share of the radius; the rest is the bevelled rim
// π, used only by PaintScaleDots to turn degrees into radians.
const double kPi = std::acos(-1.0);

// Channels on the 0–255 scale, kept as doubles so that shading can push them below 0 or above 255
// until Pack clamps them.
struct Colour {
    double r, g, b;
};

Colour FromRef(COLORREF c) {
    return {static_cast<double>(GetRValue(c)), static_cast<double>(GetGValue(c)),
            static_cast<double>(GetBValue(c))};
}

// Rounds each channel, clamps it to 0–255 and packs it as 0x00RRGGBB, the FacePicture pixel
// layout; for example (300.4, 127.6, −3) packs as 0x00FF8000.
uint32_t Pack(Colour c) {
    const auto channel = [](double v) {
        return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

Colour Unpack(uint32_t p) {
    return {static_cast<double>(p >> 16 & 0xFF), static_cast<double>(p >> 8 & 0xFF),
            static_cast<double>(p & 0xFF)};
}

// Linear blend where t = 0 gives a and t = 1 gives b; t is not clamped here, so callers keep it
// within 0–1.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Pressed moves each channel 12% of the way to white, so 96 becomes 96 + 159 × 0.12 ≈ 115.
// Disabled takes the channel mean times 0.55, so RGB(96, 104, 122) becomes a grey of about 59.
Colour Look(Colour c, FaceLook look) {
    if (look == kFacePressed) {
        return Mix(c, {255, 255, 255}, 0.12);
    }
    if (look == kFaceDisabled) {
        const double grey = (c.r + c.g + c.b) / 3.0 * 0.55;
        return {grey, grey, grey};
    }
    return c;
}

// The masked blit ORs the face over what the mask keeps: black wherever the
// toolkit's own disc mask is white, so no fringe shows around the disc.
void KeepInsideDiscMask(FacePicture* picture) {
    // The mask is fetched by width alone, so the picture is taken to be square; without a mask the
    // face keeps its shaded corners.
    HBITMAP mask = ToolkitDiscMask(picture->width);
    if (mask == nullptr) {
        return;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture->width;
    // A negative height reads the mask top-down, in the same row order as the picture's pixels, so
    // index i names the same pixel in both.
    info.bmiHeader.biHeight = -picture->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int count = picture->width * picture->height;
    uint32_t* maskPixels = new uint32_t[count];
    HDC screen = GetDC(nullptr);
    // GetDIBits returns the number of rows it copied; anything short of the whole picture leaves
    // the face unmasked rather than clearing it from a partial mask.
    const int rows = GetDIBits(screen, mask, 0, picture->height, maskPixels, &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows == picture->height) {
        GdiFlush();
        for (int i = 0; i < count; ++i) {
            if ((maskPixels[i] & 0xFFFFFF) != 0) {
                picture->pixels[i] = 0;
            }
        }
    }
    delete[] maskPixels;
}

// The cap lit from the top left: a bevelled rim, a dark groove, a softly
// graded top with fine turned rings and a highlight. (nx, ny) in the unit disc.
Colour ShadeRound(Colour base, double nx, double ny) {
    const double r = std::sqrt(nx * nx + ny * ny);
    // The light points up and to the left (y grows downward). Its dot product with the outward
    // direction runs from about −1 on the lower-right rim to +1 on the upper left.
    const double lightX = -0.62, lightY = -0.78;
    double shade;
    if (r > kCapEdge) {
        const double facing = r > 0 ? (nx * lightX + ny * lightY) / r : 0.0;
        // The rim shade runs from 0.36 facing away from the light to about 1.20 facing it; a rim
        // pixel at 45° up-left gives facing ≈ 0.99 and shade ≈ 1.20.
        shade = 0.78 + 0.42 * facing;
        if (r > 0.97) {
            shade *= 0.7;  // the outer edge
        }
    } else {
        // The cap is brighter toward the top: ny = −0.5 gives 1.13 and ny = 0.5 gives 0.91. A
        // ±0.035 ripple with a period of about 0.09 in r draws the turned rings.
        shade = 1.02 - 0.22 * ny + 0.035 * std::sin(r * 70.0);
        if (r > kCapEdge - 0.05) {
            shade *= 0.62;  // the groove between cap and rim
        }
    }
    Colour c = {base.r * shade, base.g * shade, base.b * shade};
    // The highlight is a Gaussian centred at (−0.33, −0.42) that adds up to 70 to every channel,
    // on the cap only; Pack clamps any overflow.
    const double hx = nx + 0.33, hy = ny + 0.42;
    const double shine = r <= kCapEdge ? 70.0 * std::exp(-(hx * hx + hy * hy) * 9.0) : 0.0;
    return {c.r + shine, c.g + shine, c.b + shine};
}

}  // namespace

// Makes a top-down 32-bit DIB section whose pixels belong to the bitmap; on failure every field is
// null or zero, and callers test pixels for that.
FacePicture NewFacePicture(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return {nullptr, nullptr, 0, 0};
    }
    return {bitmap, static_cast<uint32_t*>(bits), width, height};
}

FacePicture RoundKnobFace(int diameter, COLORREF color, FaceLook look) {
    FacePicture picture = NewFacePicture(diameter, diameter);
    if (picture.pixels == nullptr) {
        return picture;
    }
    const Colour base = Look(FromRef(color), look);
    const double radius = diameter / 2.0;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Samples at pixel centres in unit-disc coordinates: with diameter 44, x = 0 gives
            // (0.5 − 22) / 22 ≈ −0.98. Corners beyond the disc are shaded as outer rim and turn
            // black only in KeepInsideDiscMask.
            const double nx = (x + 0.5 - radius) / radius;
            const double ny = (y + 0.5 - radius) / radius;
            picture.pixels[y * diameter + x] =
                Pack(ShadeRound(base, std::clamp(nx, -1.0, 1.0), std::clamp(ny, -1.0, 1.0)));
        }
    }
    KeepInsideDiscMask(&picture);
    return picture;
}

FacePicture SquareKnobFace(int size, COLORREF color, COLORREF panel, FaceLook look) {
    FacePicture picture = NewFacePicture(size, size);
    if (picture.pixels == nullptr) {
        return picture;
    }
    const Colour base = Look(FromRef(color), look);
    const Colour background = FromRef(panel);
    // For size 44 the corner radius is 7.92 and the bevel 3.96 pixels deep; below about 33 pixels
    // the bevel stays at its 3-pixel floor.
    const double corner = size * 0.18;
    const double bevel = std::max(3.0, size * 0.09);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // How deep inside the rounded square (negative outside).
            const double half = size / 2.0;
            const double qx = std::fabs(px - half) - (half - corner);
            const double qy = std::fabs(py - half) - (half - corner);
            // A rounded-rectangle distance. For size 44, the pixel at (0, 22) gives qx ≈ 7.42, qy
            // ≈ −13.58 and outside ≈ −0.5, so it lies half a pixel inside the edge, in the bevel.
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                                   std::min(std::max(qx, qy), 0.0) - corner;
            const double depth = -outside;
            Colour c;
            if (depth < bevel) {
                // The bevel faces away from the cap's middle; the light comes from the top left.
                double nx = px < half ? -std::max(qx, 0.0) : std::max(qx, 0.0);
                double ny = py < half ? -std::max(qy, 0.0) : std::max(qy, 0.0);
                // Within the straight part of the border both q are at most zero, so the normal
                // points toward the nearer side, the one whose q is larger.
                if (nx == 0.0 && ny == 0.0) {  // along a straight side
                    if (qx > qy) {
                        nx = px < half ? -1.0 : 1.0;
                    } else {
                        ny = py < half ? -1.0 : 1.0;
                    }
                }
                const double length = std::hypot(nx, ny);
                const double facing = (nx * -0.62 + ny * -0.78) / length;
                const double shade = 0.95 + 0.45 * facing;
                c = {base.r * shade, base.g * shade, base.b * shade};
            } else {
                // The top face is 1.08 at the top, falls to 0.78 at the bottom and carries a faint
                // ±0.03 horizontal ripple.
                const double t = py / size;
                const double shade = 1.08 - 0.3 * t + 0.03 * std::sin(px * 0.9);
                c = {base.r * shade, base.g * shade, base.b * shade};
            }
            // Gives one pixel of antialiasing: depth −0.5 or less shows only the panel colour, and
            // +0.5 or more shows only the cap. The corners keep the panel colour, so this face is
            // opaque and is not masked.
            const double coverage = std::clamp(depth + 0.5, 0.0, 1.0);
            picture.pixels[y * size + x] = Pack(Mix(background, c, coverage));
        }
    }
    GdiFlush();
    return picture;
}

void PaintPanel(FacePicture* picture, COLORREF panel, COLORREF frame) {
    const Colour fill = FromRef(panel);
    const uint32_t edge = Pack(FromRef(frame));
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const bool border =
                x == 0 || y == 0 || x == picture->width - 1 || y == picture->height - 1;
            // A faint vertical sheen, as of brushed metal.
            const double sheen = 1.0 + 0.025 * std::sin(x * 0.7 + std::sin(y * 0.05) * 3.0);
            picture->pixels[y * picture->width + x] =
                border ? edge : Pack({fill.r * sheen, fill.g * sheen, fill.b * sheen});
        }
    }
    GdiFlush();
}

void PaintScaleDots(FacePicture* picture, int centreX, int centreY, int radius, int startDegrees,
                    int endDegrees, int count, COLORREF color) {
    // Angles count counter-clockwise from the right with y up, so going from start toward end
    // turns clockwise on screen. Start 225 and end 315 give −90 + 360 = 270, an arc over the top
    // with the gap at the bottom; equal angles give a full 360.
    int sweep = startDegrees - endDegrees;
    if (sweep <= 0) {
        sweep += 360;
    }
    const Colour dot = FromRef(color);
    for (int i = 0; i < count; ++i) {
        // With 11 dots over 270° the steps are 27°: dot 0 sits at 225°, dot 5 at 90° (straight up)
        // and dot 10 at −45°.
        const double degrees = startDegrees - static_cast<double>(sweep) * i / (count - 1);
        const double angle = degrees * kPi / 180.0;
        const double dx = centreX + radius * std::cos(angle);
        const double dy = centreY - radius * std::sin(angle);
        const double size = (i == 0 || i == count - 1 || i == count / 2) ? 1.9 : 1.3;
        // Each dot touches at most a 7 × 7 block around it, clipped to the picture. It is blended
        // over what is already there, fading across one pixel at its radius.
        for (int y = static_cast<int>(dy) - 3; y <= static_cast<int>(dy) + 3; ++y) {
            for (int x = static_cast<int>(dx) - 3; x <= static_cast<int>(dx) + 3; ++x) {
                if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) {
                    continue;
                }
                const double coverage =
                    std::clamp(size + 0.5 - std::hypot(x + 0.5 - dx, y + 0.5 - dy), 0.0, 1.0);
                uint32_t& pixel = picture->pixels[y * picture->width + x];
                pixel = Pack(Mix(Unpack(pixel), dot, coverage));
            }
        }
    }
    GdiFlush();
}

void PaintRoundCap(FacePicture* picture, int centreX, int centreY, int diameter, COLORREF color) {
    const Colour base = FromRef(color);
    const double radius = diameter / 2.0;
    // The loop spans the centre ± the diameter, twice the cap's radius, so the offset shadow fits
    // inside it.
    for (int y = centreY - diameter; y <= centreY + diameter; ++y) {
        for (int x = centreX - diameter; x <= centreX + diameter; ++x) {
            if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) {
                continue;
            }
            const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
            const double distance = std::hypot(dx, dy);
            uint32_t& pixel = picture->pixels[y * picture->width + x];
            // A soft shadow below and right, then the cap with a smooth edge.
            const double shadow =
                std::clamp(radius + 3.0 - std::hypot(dx - 2.0, dy - 3.0), 0.0, 3.0) / 3.0 * 0.45;
            // The shadow is a disc offset 2 right and 3 down that fades over 3 pixels and darkens
            // by at most 45%. It is laid under the cap too, before the cap is blended over it.
            Colour under = Mix(Unpack(pixel), {0, 0, 0}, shadow);
            const double coverage = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
            if (coverage > 0.0) {
                const Colour cap =
                    ShadeRound(base, std::min(dx / radius, 1.0), std::min(dy / radius, 1.0));
                under = Mix(under, cap, coverage);
            }
            pixel = Pack(under);
        }
    }
    GdiFlush();
}
