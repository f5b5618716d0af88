// Painting the Vgrid: the owner's background and the zones in view through
// the callbacks, the repaint of one zone alone, and the overlays drawn in XOR
// over them (the double focus frame of a dragged zone and the rubber band).
#include "toolkit/controls/vgrid_internal.h"

#include "toolkit/toolkit.h"

#include <cmath>

namespace {

constexpr int kFrameNear = 2;  // the inner frame: 2 pixels left and above,
constexpr int kFrameFar = 3;   // 3 right and below (the zone's far edges lie outside it)
constexpr int kFrameGap = 2;   // the outer frame around the inner one
// Index passed to ToolkitPen for the band's outline.
constexpr uint16_t kBandPen = 0;
constexpr int kKeyMarkInset = 1;  // inside the zone, clear of the drag's frames outside it

// A zone's own callback takes precedence over the Vgrid's. When both are null, the zone is not
// painted.
VgridCallback PainterOf(const VgridRecord* vgrid, const VgridZone* zone) {
    return zone->callback != nullptr ? zone->callback : vgrid->callback;
}

// value points into the stored zone, so the callback can read or change it in place.
void FillZoneContext(VgridRecord* vgrid, uint32_t index, const VgridZone* zone, HDC dc) {
    VgridContext& context = vgrid->context;
    context.zoneIndex = index;
    context.zoneId = zone->id;
    context.userData = zone->userData;
    context.dc = dc;
    context.left = zone->left;
    context.top = zone->top;
    context.right = zone->right;
    context.bottom = zone->bottom;
    context.value = &ZoneAt(vgrid, index)->value;
}

// Visitor for VisitZonesIn, with data carrying the HDC. Returning 0 ends the visit once a callback
// has destroyed the Vgrid.
int PaintOneZone(VgridRecord* vgrid, uint32_t index, void* data) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    VgridCallback painter = PainterOf(vgrid, zone);
    if (painter != nullptr) {
        HWND window = vgrid->context.window;
        FillZoneContext(vgrid, index, zone, static_cast<HDC>(data));
        painter(&vgrid->context, kVgridPaintZone);
        return VgridStillAlive(window, vgrid);
    }
    return 1;
}

// The zone's rectangle in client pixels, as the mapping puts it on screen.
RECT ZoneClientRect(const VgridRecord* vgrid, const VgridZone* zone, HDC dc) {
    // The mapping is applied inside a saved state, so the caller's DC comes back unchanged. LPtoDP
    // gives the corners in device pixels with the scroll already subtracted.
    const int saved = SaveDC(dc);
    ApplyViewMapping(vgrid->view, dc);
    POINT corners[2] = {{zone->left, zone->top}, {zone->right, zone->bottom}};
    LPtoDP(dc, corners, 2);
    RestoreDC(dc, saved);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

// Paints the background in client pixels, then the visible zones under the view mapping. When
// overlays is nonzero, the XOR overlays are then redrawn over the fresh pixels.
void PaintVgrid(VgridRecord* vgrid, HDC dc, int overlays) {
    HWND window = vgrid->context.window;
    RECT client;
    GetClientRect(window, &client);
    // Clears any mapping left on the DC, so the background rectangle is in client pixels.
    SetMapMode(dc, MM_TEXT);
    if (ToolkitRunning() && vgrid->callback != nullptr) {
        VgridContext& context = vgrid->context;
        context.dc = dc;
        context.left = client.left;
        context.top = client.top;
        context.right = client.right;
        context.bottom = client.bottom;
        vgrid->callback(&vgrid->context, kVgridBackground);
        if (!VgridStillAlive(window, vgrid)) {
            return;
        }
    }
    if (ToolkitRunning()) {
        const int saved = SaveDC(dc);
        ApplyViewMapping(vgrid->view, dc);
        RECT visible;
        VisibleLogicalRect(vgrid->view, &visible);
        VisitZonesIn(vgrid, &visible, PaintOneZone, dc);
        if (!VgridStillAlive(window, vgrid)) {
            return;
        }
        RestoreDC(dc, saved);
    }
    vgrid->context.dc = nullptr;
    if (overlays) {
        // What was painted over the overlays' pixels gets them back.
        DrawKeyMark(vgrid, dc);
        DrawTrackingFrames(vgrid, dc);
        DrawBand(vgrid, dc);
    }
}

// Repaints one zone on a window DC outside WM_PAINT. The shared context is saved around the
// callback, so a caller such as SetZoneValue gets its own fields back.
void RepaintZone(VgridRecord* vgrid, uint32_t index) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    if (zone == nullptr || !ToolkitRunning()) {
        return;
    }
    VgridCallback painter = PainterOf(vgrid, zone);
    if (painter == nullptr) {
        return;
    }
    HWND window = vgrid->context.window;
    const VgridContext saved = vgrid->context;
    HDC dc = GetDC(window);
    // The clip is set after the mapping, so its logical coordinates match the zone's rectangle.
    ApplyViewMapping(vgrid->view, dc);
    // Only that zone: the owner's painting cannot spill onto its neighbours.
    IntersectClipRect(dc, zone->left, zone->top, zone->right, zone->bottom);
    FillZoneContext(vgrid, index, zone, dc);
    painter(&vgrid->context, kVgridPaintZone);
    if (VgridStillAlive(window, vgrid)) {
        // The overlays are drawn again through the same clip, over the pixels the callback just
        // painted.
        DrawKeyMark(vgrid, dc);
        DrawTrackingFrames(vgrid, dc);
        DrawBand(vgrid, dc);
        // The context is restored only when the Vgrid survived the callback.
        vgrid->context = saved;
    }
    ReleaseDC(window, dc);
}

// Draws the double frame outside the zone in client pixels. For a zone at 10,10 to 50,30 on
// screen, the inner frame spans 8,8 to 53,33 and the outer one 6,6 to 55,35; a second call erases
// it.
void DrawTrackingFrames(VgridRecord* vgrid, HDC dc) {
    const VgridZone* zone = vgrid->tracking ? ZoneAt(vgrid, vgrid->trackedZone) : nullptr;
    if (zone == nullptr) {
        return;
    }
    RECT frame = ZoneClientRect(vgrid, zone, dc);
    frame.left -= kFrameNear;
    frame.top -= kFrameNear;
    frame.right += kFrameFar;
    frame.bottom += kFrameFar;
    const int saved = SaveDC(dc);
    // The mapping is reset so the frame is drawn in client pixels, whatever mapping the DC
    // carries.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetROP2(dc, R2_XORPEN);
    DrawFocusRect(dc, &frame);
    InflateRect(&frame, kFrameGap, kFrameGap);
    DrawFocusRect(dc, &frame);
    RestoreDC(dc, saved);
}

// Drawn only when keyMarkShown and focused are set and keyZone names a zone. The mark sits 1 pixel
// inside the zone, with black and white set as the text and background colours.
void DrawKeyMark(VgridRecord* vgrid, HDC dc) {
    const VgridZone* zone = ZoneAt(vgrid, vgrid->keyZone);
    if (zone == nullptr || !vgrid->keyMarkShown || !vgrid->focused) {
        return;
    }
    RECT mark = ZoneClientRect(vgrid, zone, dc);
    InflateRect(&mark, -kKeyMarkInset, -kKeyMarkInset);
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetTextColor(dc, ToolkitColor(kPaletteBlack));
    SetBkColor(dc, ToolkitColor(kPaletteWhite));
    DrawFocusRect(dc, &mark);
    RestoreDC(dc, saved);
}

// Drawn in logical units with an inverting pen and no fill, so a second call with the same band
// erases it. The owner's bandShape, if set, draws in place of the rectangle.
void DrawBand(VgridRecord* vgrid, HDC dc) {
    VgridView* view = vgrid->view;
    if (!view->bandDrawn) {
        return;
    }
    const int saved = SaveDC(dc);
    ApplyViewMapping(view, dc);
    SetROP2(dc, R2_NOT);
    SelectObject(dc, ToolkitPen(kBandPen));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (view->bandShape != nullptr) {
        view->bandShape(dc, &view->band, view->bandData);
    } else {
        Rectangle(dc, view->band.left, view->band.top, view->band.right, view->band.bottom);
    }
    RestoreDC(dc, saved);
}

// Hides or shows both XOR overlays; callers call it before and after a change that moves or
// repaints them.
void ToggleOverlays(VgridRecord* vgrid) {
    if (!vgrid->tracking && !vgrid->view->bandDrawn) {
        return;
    }
    HDC dc = GetDC(vgrid->context.window);
    DrawTrackingFrames(vgrid, dc);
    DrawBand(vgrid, dc);
    ReleaseDC(vgrid->context.window, dc);
}

// Converts a logical rectangle to client pixels (times scale, minus scroll) and rounds outward.
// For example, left 10 at scale 1.5 with scrollX 5 gives 15 - 5 - 1 = 9.
void InvalidateLogicalRect(VgridRecord* vgrid, const RECT* area) {
    const VgridView* view = vgrid->view;
    const double scale = view->scale;
    // One pixel more on each side for the mapping's rounding.
    RECT pixels = {
        static_cast<LONG>(std::floor(area->left * scale)) - view->scrollX - 1,
        static_cast<LONG>(std::floor(area->top * scale)) - view->scrollY - 1,
        static_cast<LONG>(std::ceil(area->right * scale)) - view->scrollX + 1,
        static_cast<LONG>(std::ceil(area->bottom * scale)) - view->scrollY + 1,
    };
    InvalidateRect(view->window, &pixels, TRUE);
}
