// What the Vgrid's files share: the view record and the operations each file
// gives the others (view mapping and scrolling, zones, painting, mouse).
#pragma once

#include "toolkit/controls/vgrid.h"
#include "toolkit/system.h"

#include <windows.h>

#include <cstdint>

struct VgridView {
    HWND window;
    int32_t logicalWidth;
    int32_t logicalHeight;
    int32_t viewWidth;  // pixels at the current zoom
    int32_t viewHeight;
    int32_t scrollX;  // pixels of the view off to the left and top
    int32_t scrollY;
    float zoom;
    float inverseScale;
    float scale;
    int32_t lineStepX;
    int32_t lineStepY;
    int32_t bandActive;
    int32_t bandDrawn;
    int32_t panning;
    int32_t lastPanX;
    int32_t lastPanY;
    VgridBandShape bandShape;
    VgridBandEnd bandEnd;
    void* bandData;
    int32_t bandCornerX;  // logical
    int32_t bandCornerY;
    RECT band;  // logical, normalised
};

// vgrid_view.cpp: mapping, scrolling, zoom and panning.
VgridView* CreateView(HWND window, int32_t logicalWidth, int32_t logicalHeight);
void DestroyView(VgridView* view);
void ApplyViewMapping(const VgridView* view, HDC dc);
void ClientToLogical(const VgridView* view, int x, int y, float* logicalX, float* logicalY);
// The logical rectangle the client area shows, rounded outward.
void VisibleLogicalRect(const VgridView* view, RECT* visible);
// WM_HSCROLL / WM_VSCROLL: bar is SB_HORZ or SB_VERT.
void ScrollViewBy(VgridRecord* vgrid, int bar, WPARAM request);
// Moves the view to the pixel scroll position (clamped) and repaints what it uncovers.
void ScrollViewTo(VgridRecord* vgrid, int bar, int32_t pixels);
void ZoomView(VgridRecord* vgrid, int percent);
// WM_SIZE: the scroll bars' pages follow the client, the position stays reachable.
void FitViewToClient(VgridRecord* vgrid);

// vgrid_zones.cpp: the zone list and its values.
VgridZone* ZoneAt(VgridRecord* vgrid, uint32_t index);
// The first zone (kind 1 to 4) strictly containing the client point, or 0.
uint32_t ZoneUnderPoint(VgridRecord* vgrid, int x, int y);
int ZoneIsVisible(const VgridRecord* vgrid, const VgridZone* zone);
// Clamps, stores, tells the zone's callback (code 4) and repaints that zone.
// 0 when a callback destroyed the Vgrid meanwhile: the record is gone.
int SetZoneValue(VgridRecord* vgrid, uint32_t index, float value);
// Calls visit(vgrid, index, data) for each zone overlapping the logical
// rectangle, in list order, until it returns 0.
using ZoneVisitor = int (*)(VgridRecord* vgrid, uint32_t index, void* data);
void VisitZonesIn(VgridRecord* vgrid, const RECT* area, ZoneVisitor visit, void* data);

// vgrid_paint.cpp: painting, with the owner's callbacks.
// The background and the zones in view; with overlays also the XOR frames and
// band (on screen, not when printing).
void PaintVgrid(VgridRecord* vgrid, HDC dc, int overlays);
void RepaintZone(VgridRecord* vgrid, uint32_t index);
// The double focus frame and the band are drawn in XOR: drawing twice erases.
void DrawTrackingFrames(VgridRecord* vgrid, HDC dc);
void DrawBand(VgridRecord* vgrid, HDC dc);
// Hides the frames and the band before the view moves, shows them after.
void ToggleOverlays(VgridRecord* vgrid);
// Invalidates the client area showing the logical rectangle.
void InvalidateLogicalRect(VgridRecord* vgrid, const RECT* area);

// vgrid_mouse.cpp: tracking, panning, entries and the band.
// button: 1 left, 0 right. 0 when the message wants default processing.
int VgridOnButtonDown(VgridRecord* vgrid, int button, int x, int y, WPARAM keys);
void VgridOnMouseMove(VgridRecord* vgrid, int x, int y);
// Button up (keys as given), capture lost and WM_CANCELMODE (released = 0: no toggle).
void VgridOnButtonUp(VgridRecord* vgrid, int x, int y, WPARAM keys, int released);
// A zone leaving the list: its drag stops, later indices move down.
void ForgetTrackedZone(VgridRecord* vgrid, uint32_t removedIndex);
int StartBand(VgridRecord* vgrid, int x, int y, VgridBandShape shape, VgridBandEnd end, void* data);

// vgrid_index.cpp: the zones of a rectangle without a walk of the whole list.
VgridZoneIndex* CreateZoneIndex();
void DestroyZoneIndex(VgridZoneIndex* index);
// The zone list changed in place or size; the index is rebuilt when next used.
void ZoneIndexChanged(VgridZoneIndex* index);
// The indices (from 1, ascending) of the zones overlapping the rectangle, in
// a buffer the index owns until its next use; -1 when the index cannot be
// built (out of memory): the caller then walks the list.
int32_t ZoneIndexQuery(VgridZoneIndex* index, DynamicArray* zones, const RECT* area,
                       const uint32_t** found);

// After an owner's callback or a modal entry: whether the window still holds
// this record (the owner may have destroyed it meanwhile).
inline int VgridStillAlive(HWND window, const VgridRecord* vgrid) {
    return IsWindow(window) && ControlRecord(window) == vgrid;
}

// Open rectangles overlap: a shared edge is no overlap.
inline bool ZoneOverlaps(const VgridZone* zone, const RECT* area) {
    return zone->left < area->right && zone->right > area->left && zone->top < area->bottom &&
           zone->bottom > area->top;
}
