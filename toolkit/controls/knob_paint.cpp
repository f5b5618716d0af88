// The knob's picture: the face (round through the disc mask, cut from the
// owner's background, or rectangular), the focus mark, the sector of the
// knob's move and the pointer; or the disabled picture.
#include "toolkit/controls/knob_internal.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"

#include <cmath>

namespace {

constexpr int kCrossInset = 4;
constexpr int kMoveOutlineOutset = 2;  // the sector's outline lies this far outside its fill
constexpr double kRayLength = 1000.0;  // far points give the pie's rays their exact angles
// Shorter arcs end where they start once on the pixel grid, and GDI then draws
// the whole ellipse: such a sector is left out.
constexpr double kShortestSectorArc = 2.0;
constexpr uint16_t kOutlinePen = kPaletteWhite;
constexpr uint16_t kSectorPen = kPaletteBlack;
constexpr uint16_t kRaisedBrush = kPaletteBrightRed;
constexpr uint16_t kLoweredBrush = kPaletteGreen;

int Rounded(double x) {
    return static_cast<int>(RoundHalfDown(x));
}

POINT PointerCentre(const KnobRecord* knob) {
    return {knob->margin + knob->centreX, knob->margin + knob->centreY};
}

void DrawFace(const KnobRecord* knob, HDC dc) {
    const int margin = knob->margin;
    HBITMAP face = knob->dragging && knob->pressed != nullptr ? knob->pressed : knob->face;
    if (knob->faceStyle == kKnobRoundFace) {
        MaskedBlit(dc, face, knob->mask, margin, margin, knob->faceWidth, knob->faceHeight);
    } else if (knob->style & kKnobFaceFromBackground) {
        // The window starts a margin before the face: cut the background from there.
        DrawBitmapFrom(dc, face, 0, 0, knob->x - margin, knob->y - margin,
                       knob->faceWidth + 2 * margin, knob->faceHeight + 2 * margin);
    } else {
        DrawBitmap(dc, face, margin, margin, knob->faceWidth, knob->faceHeight);
    }
}

void DrawDisabled(const KnobRecord* knob, HDC dc) {
    const int margin = knob->margin;
    if (knob->disabled == nullptr) {
        DrawCrossGlyph(dc, margin + kCrossInset, margin + kCrossInset,
                       margin + knob->faceWidth - kCrossInset,
                       margin + knob->faceHeight - kCrossInset);
    } else if (knob->mask != nullptr) {
        MaskedBlit(dc, knob->disabled, knob->mask, margin, margin, knob->faceWidth,
                   knob->faceHeight);
    } else {
        DrawBitmap(dc, knob->disabled, margin, margin, knob->faceWidth, knob->faceHeight);
    }
}

void DrawFocusMark(const KnobRecord* knob, HDC dc) {
    if (knob->faceStyle == kKnobRoundFace) {
        DrawFocusDot(dc, knob->margin + knob->centreX, knob->margin + knob->faceHeight * 3 / 4);
    } else {
        DrawCornerMark(dc, knob->margin, knob->margin);
    }
}

int PointerTipRadius(const KnobRecord* knob) {
    const int inner = (knob->style & kKnobPointerFromInnerRadius) ? knob->pointerInnerRadius : 0;
    return inner + knob->pointerLength;
}

POINT Ray(POINT centre, float angle) {
    return {centre.x + Rounded(kRayLength * std::cos(angle)),
            centre.y + Rounded(-kRayLength * std::sin(angle))};
}

void DrawPie(HDC dc, POINT centre, int radius, POINT from, POINT to) {
    Pie(dc, centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1,
        from.x, from.y, to.x, to.y);
}

// The arc between the value at creation and the value shown, inside the
// sweep: red above the reference, green below.
void DrawMoveSector(const KnobRecord* knob, HDC dc) {
    const POINT centre = PointerCentre(knob);
    const float shown = ClockwiseFromStart(&knob->value, knob->shownAngle);
    const float reference = ClockwiseFromStart(&knob->value, knob->referenceAngle);
    const bool raised = shown > reference;
    const int radius = PointerTipRadius(knob);
    if (radius * std::fabs(static_cast<double>(shown) - reference) < kShortestSectorArc) {
        return;
    }
    // Pie runs counter-clockwise: from the angle further clockwise back to the other.
    POINT from = Ray(centre, raised ? knob->shownAngle : knob->referenceAngle);
    POINT to = Ray(centre, raised ? knob->referenceAngle : knob->shownAngle);
    HGDIOBJ previousPen = SelectObject(dc, ToolkitPen(kOutlinePen));
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int previousMix = SetROP2(dc, R2_XORPEN);
    DrawPie(dc, centre, radius + kMoveOutlineOutset, from, to);
    SetROP2(dc, previousMix);
    SelectObject(dc, ToolkitPen(kSectorPen));
    SelectObject(dc, ToolkitBrush(raised ? kRaisedBrush : kLoweredBrush));
    DrawPie(dc, centre, radius, from, to);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
}

void DrawPointer(const KnobRecord* knob, HDC dc) {
    const POINT centre = PointerCentre(knob);
    const double cosine = std::cos(knob->shownAngle);
    const double sine = std::sin(knob->shownAngle);
    POINT base = centre;
    if (knob->style & kKnobPointerFromInnerRadius) {
        base.x += Rounded(knob->pointerInnerRadius * cosine);
        base.y += Rounded(knob->pointerInnerRadius * -sine);
    }
    const POINT tip = {Rounded(knob->pointerLength * cosine), Rounded(knob->pointerLength * -sine)};
    const POINT half = {Rounded(knob->pointerWidth * -sine * 0.5),
                        Rounded(knob->pointerWidth * cosine * 0.5)};
    const POINT corners[4] = {
        {base.x + half.x, base.y + half.y},
        {base.x - half.x, base.y - half.y},
        {base.x + tip.x - half.x, base.y + tip.y - half.y},
        {base.x + tip.x + half.x, base.y + tip.y + half.y},
    };
    HGDIOBJ previousPen = SelectObject(dc, ToolkitPen(knob->pointerPen));
    HGDIOBJ previousBrush = SelectObject(dc, ToolkitBrush(knob->pointerBrush));
    Polygon(dc, corners, 4);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
}

}  // namespace

void KnobPaint(const KnobRecord* knob, HDC dc) {
    DrawFace(knob, dc);
    if (!knob->enabled) {
        DrawDisabled(knob, dc);
        return;
    }
    if (knob->focused) {
        DrawFocusMark(knob, dc);
    }
    if (ToolkitSettingsRecord()->params.rotaryMove && knob->shownAngle != knob->referenceAngle) {
        DrawMoveSector(knob, dc);
    }
    DrawPointer(knob, dc);
}
