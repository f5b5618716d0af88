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
// The zone's rectangle in client pixels at the current zoom and scroll.
RECT ZonePixels(const VgridView* view, const VgridZone* zone);
// Scrolls as little as needed for the zone to be in view (its top left first).
void ScrollZoneIntoView(VgridRecord* vgrid, const VgridZone* zone);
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
// A toggle's click: 0 becomes 1, anything else 0. As SetZoneValue.
int ToggleZone(VgridRecord* vgrid, uint32_t index);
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
// The dotted mark just inside the keyboard's zone, while the Vgrid has the
// focus; drawn over fresh painting only (it is drawn in XOR too).
void DrawKeyMark(VgridRecord* vgrid, HDC dc);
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
// Ctrl+click's entry on a zone of kind 1, 2 or 4 at the client point: the
// typed entry, or the value-entry dialog for kind 2.
void OpenZoneEntry(VgridRecord* vgrid, uint32_t index, int x, int y);
int StartBand(VgridRecord* vgrid, int x, int y, VgridBandShape shape, VgridBandEnd end, void* data);

// vgrid_index.cpp: the zones of a rectangle without a walk of the whole list.
VgridZoneIndex* CreateZoneIndex();
void DestroyZoneIndex(VgridZoneIndex* index);
// The zone list changed in place or size; the index is rebuilt when next used.
void ZoneIndexChanged(VgridZoneIndex* index);
// Changes at each ZoneIndexChanged: what was found before may be stale.
uint32_t ZoneIndexGeneration(const VgridZoneIndex* index);
// The indices (from 1, ascending) of the zones overlapping the rectangle, in
// a buffer the index owns until its next use; -1 when the index cannot be
// built (out of memory): the caller then walks the list.
int32_t ZoneIndexQuery(VgridZoneIndex* index, DynamicArray* zones, const RECT* area,
                       const uint32_t** found);

// vgrid_keys.cpp: keyboard reach.
void VgridOnKeyDown(VgridRecord* vgrid, WPARAM key, LPARAM flags);
// A zone leaving the list (0: all of them): the keyboard's zone follows.
void ForgetKeyZone(VgridRecord* vgrid, uint32_t removedIndex);
// The mark appears or goes (focus changes).
void InvalidateKeyMark(VgridRecord* vgrid);

// vgrid_accessibility.cpp: screen readers.
LRESULT VgridAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);
// WM_DESTROY: what the reader's numbering kept.
void DestroyViewOrder(VgridViewOrder* order);
// kAccessibleActionMessage, whose wParam is a zone's index (it stays while
// the view moves): a toggle's default action.
void VgridDoAccessibleAction(VgridRecord* vgrid, uint32_t index);
// The zone's value changed, or the keyboard's zone: told when it is in view.
void VgridAnnounceValue(VgridRecord* vgrid, uint32_t index);
void VgridAnnounceFocus(VgridRecord* vgrid);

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
