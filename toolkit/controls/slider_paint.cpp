// The slider's picture: the track (pressed or disabled when it has those),
// the thumb as a rectangle, a masked round bitmap or a plain bitmap, a fixed
// thumb's marker, and the focus corner or the disabled cross.
#include "toolkit/controls/slider_internal.h"
#include "toolkit/draw.h"
#include "toolkit/toolkit.h"

namespace {

// The thumb's top-left corner: the position, truncated by SliderPixel, runs along the slider's
// axis and crossOffset runs across it. A horizontal slider at position 37.8 puts the thumb at (37,
// crossOffset).
POINT ThumbCorner(const SliderRecord* slider, float position) {
    if (SliderIsHorizontal(slider)) {
        return {SliderPixel(position), slider->crossOffset};
    }
    return {slider->crossOffset, SliderPixel(position)};
}

void DrawThumb(const SliderRecord* slider, HDC dc) {
    const POINT at = ThumbCorner(slider, slider->thumbPosition);
    // Only a vertical fixed-thumb slider shows its marker, and only when the marker's row differs
    // from the thumb's. The marker is drawn before the thumb, so the thumb covers any overlap.
    if (SliderThumbIsFixed(slider) && !SliderIsHorizontal(slider) &&
        SliderPixel(slider->markerPosition) != at.y && slider->markerBitmap != nullptr) {
        BlitBitmap(dc, slider->crossOffset, SliderPixel(slider->markerPosition),
                   slider->markerBitmap);
    }
    // Without a thumb bitmap the thumb is a rectangle in the toolkit's pen and brush. The previous
    // objects are selected back in reverse order, leaving the device context as it was.
    if (slider->thumb == nullptr) {
        HGDIOBJ previousPen = SelectObject(dc, ToolkitPen(slider->thumbPen));
        HGDIOBJ previousBrush = SelectObject(dc, ToolkitBrush(slider->thumbBrush));
        Rectangle(dc, at.x, at.y, at.x + slider->thumbWidth, at.y + slider->thumbHeight);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
    } else if (slider->mask != nullptr) {
        MaskedBlit(dc, slider->thumb, slider->mask, at.x, at.y, slider->thumbWidth,
                   slider->thumbHeight);
    } else {
        DrawBitmap(dc, slider->thumb, at.x, at.y, slider->thumbWidth, slider->thumbHeight);
    }
}

}  // namespace

void SliderPaint(const SliderRecord* slider, HDC dc) {
    if (!slider->enabled) {
        // A disabled slider without its own disabled background shows the normal one with a cross
        // over it, and no focus mark is drawn.
        const bool own = slider->disabledBackground != nullptr;
        DrawBitmap(dc, own ? slider->disabledBackground : slider->background, 0, 0, slider->width,
                   slider->height);
        DrawThumb(slider, dc);
        if (!own) {
            DrawCrossGlyph(dc, 0, 0, slider->width, slider->height);
        }
        return;
    }
    // The pressed background shows only during a drag, and only when the slider has one.
    const bool pressed = slider->dragging && slider->pressedBackground != nullptr;
    DrawBitmap(dc, pressed ? slider->pressedBackground : slider->background, 0, 0, slider->width,
               slider->height);
    DrawThumb(slider, dc);
    if (slider->focused) {
        DrawCornerMark(dc, 0, 0);
    }
}
