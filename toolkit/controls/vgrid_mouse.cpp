// The Vgrid's mouse: dragging a zone's value (with its double focus frame),
// toggling, typed and dialog entry on Ctrl+clicks, zooming by Ctrl+clicks
// beside the zones, panning the surface, and the owner's rubber band.
#include "toolkit/controls/vgrid_internal.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/numbers.h"
#include "toolkit/text_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr DrawStyle kEntryStyle = 2016;  // font 7, black on colour 14
constexpr int kEntryWidth = 150;
constexpr int kEntryHeight = 20;
// Percent added to or taken from the rounded zoom by each Ctrl+click beside the zones. For
// example, 100 becomes 90 with the left button or 110 with any other, and ZoomView clamps the
// result.
constexpr int kZoomStep = 10;
// Left-button tracking uses the zone's leftFactor; any other button uses its rightFactor.
constexpr int kLeftButton = 1;

HWND WindowOf(const VgridRecord* vgrid) {
    return vgrid->context.window;
}

// The frames are drawn in XOR on a fresh window DC, so the same call both shows and erases them;
// calls must come in pairs.
void DrawFramesNow(VgridRecord* vgrid) {
    HDC dc = GetDC(WindowOf(vgrid));
    DrawTrackingFrames(vgrid, dc);
    ReleaseDC(WindowOf(vgrid), dc);
}

// Records the button, zone and starting point before drawing, because DrawTrackingFrames reads
// tracking and trackedZone. Capture then keeps move and release messages arriving while the
// pointer is outside the window.
void BeginTracking(VgridRecord* vgrid, uint32_t index, int button, int x, int y) {
    vgrid->trackingButton = button;
    vgrid->trackedZone = index;
    vgrid->lastX = x;
    vgrid->lastY = y;
    vgrid->tracking = 1;
    DrawFramesNow(vgrid);
    TakeCapture(WindowOf(vgrid));
}

// Erases the frames while the record still names the zone.
void StopTracking(VgridRecord* vgrid) {
    DrawFramesNow(vgrid);
    // Cleared only after the erase. A trackedZone of 0 names no zone, the same value
    // ZoneUnderPoint returns for a miss.
    vgrid->tracking = 0;
    vgrid->trackedZone = 0;
}

// Panning keeps its own last point in the view, separate from the drag's lastX and lastY.
void BeginPan(VgridRecord* vgrid, int x, int y) {
    VgridView* view = vgrid->view;
    view->panning = 1;
    view->lastPanX = x;
    view->lastPanY = y;
    TakeCapture(WindowOf(vgrid));
}

// The surface follows the pointer: a move 5 pixels right lowers scrollX by 5. ScrollViewTo clamps
// each axis to 0 through its maximum, so at an edge the pointer runs ahead of the content.
void Pan(VgridRecord* vgrid, int x, int y) {
    VgridView* view = vgrid->view;
    const int dx = x - view->lastPanX;
    const int dy = y - view->lastPanY;
    view->lastPanX = x;
    view->lastPanY = y;
    ScrollViewTo(vgrid, SB_HORZ, view->scrollX - dx);
    ScrollViewTo(vgrid, SB_VERT, view->scrollY - dy);
}

// Popups are placed in screen coordinates, so the click's client point is converted.
POINT ScreenPoint(const VgridRecord* vgrid, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(WindowOf(vgrid), &point);
    return point;
}

// After a modal entry the list may have changed: the value goes only to the
// same zone, at the same index.
void SetEnteredValue(VgridRecord* vgrid, HWND window, uint32_t index, int32_t id, float value) {
    // The window handle is taken before the modal entry, and the value is dropped when
    // VgridStillAlive reports the Vgrid gone.
    if (!VgridStillAlive(window, vgrid)) {
        return;
    }
    const VgridZone* zone = ZoneAt(vgrid, index);
    // Both the index and the id must match. If a zone was removed during the entry, the index may
    // now name another zone, whose id differs.
    if (zone != nullptr && zone->id == id) {
        SetZoneValue(vgrid, index, value);
    }
}

// Shows the value with five decimals (0.5 as "0.50000") in an edit popup at the click. A null or
// empty answer leaves the value as it was, and the answer is freed either way.
void TypedEntry(VgridRecord* vgrid, uint32_t index, int x, int y) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    // The id and window are kept before the popup, because the zone pointer is not read again
    // after it.
    const int32_t id = zone->id;
    char text[64];
    std::snprintf(text, sizeof(text), "%.5f", zone->value);
    const POINT at = ScreenPoint(vgrid, x, y);
    HWND window = WindowOf(vgrid);
    char* answer =
        EditTextPopup(vgrid->owner, kEntryStyle, at.x, at.y, kEntryWidth, kEntryHeight, text);
    if (answer != nullptr && answer[0] != '\0') {
        // SetZoneValue clamps the parsed number to the zone's minimum and maximum.
        SetEnteredValue(vgrid, window, index, id, ParseNumber(answer));
    }
    std::free(answer);
}

// Works like typed entry, but through a value dialog; kValueEntryCancelled marks a cancelled
// dialog, which changes nothing.
void DialogEntry(VgridRecord* vgrid, uint32_t index, int x, int y) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    const int32_t id = zone->id;
    const POINT at = ScreenPoint(vgrid, x, y);
    HWND window = WindowOf(vgrid);
    const float entered = EnterValue(vgrid->owner, kEntryStyle, at.x, at.y, zone->value);
    if (entered != kValueEntryCancelled) {
        SetEnteredValue(vgrid, window, index, id, entered);
    }
}

// Left Ctrl+click on a zone opens its entry. With zooming allowed, a Ctrl+click beside the zones
// zooms out by the left button and in by any other. A non-left Ctrl+click on a zone does nothing.
void ControlClick(VgridRecord* vgrid, int button, int x, int y) {
    const uint32_t index = ZoneUnderPoint(vgrid, x, y);
    // Rounded so the steps stay whole percents: 95.4 gives 95, and a left click then asks for 85.
    const int zoom = static_cast<int>(std::lround(vgrid->zoom));
    if (button == kLeftButton && index != 0) {
        OpenZoneEntry(vgrid, index, x, y);
    } else if (index == 0 && vgrid->zoomAllowed) {
        ZoomView(vgrid, button == kLeftButton ? zoom - kZoomStep : zoom + kZoomStep);
    }
}

// Only vertical motion counts, and moving up (negative dy) raises the value; a zero dy changes
// nothing.
void DragValue(VgridRecord* vgrid, int y) {
    const VgridZone* zone = ZoneAt(vgrid, vgrid->trackedZone);
    const int dy = y - vgrid->lastY;
    if (zone == nullptr || dy == 0) {
        return;
    }
    const float factor =
        vgrid->trackingButton == kLeftButton ? zone->leftFactor : zone->rightFactor;
    switch (zone->kind) {
        case kVgridLinearDrag:
        case kVgridDialogDrag:
            // Value minus dy times factor: with factor 0.5, a move 4 pixels up (dy -4) raises the
            // value by 2.
            SetZoneValue(vgrid, vgrid->trackedZone, zone->value - dy * factor);
            break;
        case kVgridMultiplyDrag:
            // Each pixel up multiplies by factor: factor 1.1 with dy -2 gives the value times
            // 1.21. A value of 0 stays 0.
            SetZoneValue(vgrid, vgrid->trackedZone,
                         zone->value * std::pow(factor, static_cast<float>(-dy)));
            break;
        default:
            break;
    }
}

// Normalises the rectangle against the fixed corner in logical units, so left and top hold the
// smaller values whichever way the pointer goes.
void MoveBand(VgridRecord* vgrid, int x, int y) {
    VgridView* view = vgrid->view;
    float logicalX, logicalY;
    ClientToLogical(view, x, y, &logicalX, &logicalY);
    const LONG pointX = static_cast<LONG>(std::floor(logicalX));
    const LONG pointY = static_cast<LONG>(std::floor(logicalY));
    const RECT band = {
        std::min<LONG>(view->bandCornerX, pointX), std::min<LONG>(view->bandCornerY, pointY),
        std::max<LONG>(view->bandCornerX, pointX), std::max<LONG>(view->bandCornerY, pointY)};
    // An unchanged band is not redrawn, which avoids an erase-and-draw flicker.
    if (view->bandDrawn && EqualRect(&band, &view->band)) {
        return;
    }
    HDC dc = GetDC(WindowOf(vgrid));
    DrawBand(vgrid, dc);  // erases the one drawn
    // On the first move bandDrawn is still 0, so the erase above draws nothing.
    view->band = band;
    view->bandDrawn = 1;
    DrawBand(vgrid, dc);
    ReleaseDC(WindowOf(vgrid), dc);
}

// Erases the band before calling the owner and clears bandActive first, so the callback may start
// a new band. The callback gets the keys, the start corner and a copy of the band in logical
// units.
void EndBand(VgridRecord* vgrid, WPARAM keys) {
    VgridView* view = vgrid->view;
    HDC dc = GetDC(WindowOf(vgrid));
    DrawBand(vgrid, dc);
    ReleaseDC(WindowOf(vgrid), dc);
    view->bandDrawn = 0;
    view->bandActive = 0;
    if (view->bandEnd != nullptr) {
        const POINT corner = {view->bandCornerX, view->bandCornerY};
        const RECT band = view->band;
        view->bandEnd(keys, corner, &band, view->bandData);
    }
}

}  // namespace

// Drag kinds get the typed popup and the dialog kind gets the dialog; any other kind gets nothing.
// The index must name an existing zone.
void OpenZoneEntry(VgridRecord* vgrid, uint32_t index, int x, int y) {
    switch (ZoneAt(vgrid, index)->kind) {
        case kVgridLinearDrag:
        case kVgridMultiplyDrag:
            TypedEntry(vgrid, index, x, y);
            break;
        case kVgridDialogDrag:
            DialogEntry(vgrid, index, x, y);
            break;
        default:
            break;
    }
}

// Returns 0 only while a band is active, leaving the press to the caller, and 1 otherwise. A press
// on a zone starts a value drag with that button; a press elsewhere pans when panning is allowed.
int VgridOnButtonDown(VgridRecord* vgrid, int button, int x, int y, WPARAM keys) {
    if (vgrid->view->bandActive) {
        return 0;
    }
    // One gesture at a time: no entry or zoom in the middle of a drag.
    if (vgrid->tracking || vgrid->view->panning) {
        return 1;
    }
    // Ctrl is checked before the hit test, so a Ctrl+press never starts a drag or a pan.
    if (keys & MK_CONTROL) {
        ControlClick(vgrid, button, x, y);
        return 1;
    }
    const uint32_t index = ZoneUnderPoint(vgrid, x, y);
    if (index != 0) {
        BeginTracking(vgrid, index, button, x, y);
    } else if (vgrid->panningAllowed) {
        BeginPan(vgrid, x, y);
    }
    return 1;
}

// Tracking takes precedence over the band, and the band over panning.
void VgridOnMouseMove(VgridRecord* vgrid, int x, int y) {
    if (vgrid->tracking) {
        HWND window = WindowOf(vgrid);
        DragValue(vgrid, y);
        // The value callback may destroy the Vgrid. The last point is updated only if it survived,
        // so each move adds only its own change.
        if (VgridStillAlive(window, vgrid)) {
            vgrid->lastX = x;
            vgrid->lastY = y;
        }
    } else if (vgrid->view->bandActive) {
        MoveBand(vgrid, x, y);
    } else if (vgrid->view->panning) {
        Pan(vgrid, x, y);
    }
}

// Only a real release (released nonzero) over the same zone flips a toggle zone, so sliding off
// before releasing cancels the toggle.
void VgridOnButtonUp(VgridRecord* vgrid, int x, int y, WPARAM keys, int released) {
    HWND window = WindowOf(vgrid);
    if (vgrid->tracking) {
        const uint32_t index = vgrid->trackedZone;
        // The frames are erased before the toggle repaints the zone, and tracking is already off,
        // so the repaint draws none.
        StopTracking(vgrid);
        const VgridZone* zone = ZoneAt(vgrid, index);
        if (released && zone != nullptr && zone->kind == kVgridToggle &&
            ZoneUnderPoint(vgrid, x, y) == index) {
            // ToggleZone returns 0 when the Vgrid was destroyed, and the record is not touched
            // again.
            if (!ToggleZone(vgrid, index)) {
                return;
            }
        }
    }
    if (vgrid->view->bandActive) {
        EndBand(vgrid, keys);
        if (!VgridStillAlive(window, vgrid)) {
            return;
        }
    } else if (vgrid->view->panning) {
        vgrid->view->panning = 0;
    }
    // Capture is returned after every release, even when no gesture was running.
    ReturnCapture(window, nullptr);
}

// Keeps trackedZone in step with a removal. A later zone changes nothing; an earlier one shifts
// the index down (removing 2 while tracking 5 leaves 4); the tracked zone itself ends the drag.
void ForgetTrackedZone(VgridRecord* vgrid, uint32_t removedIndex) {
    if (!vgrid->tracking || removedIndex > vgrid->trackedZone) {
        return;
    }
    if (removedIndex < vgrid->trackedZone) {
        --vgrid->trackedZone;
        return;
    }
    StopTracking(vgrid);
    // Capture stays while a band still needs it.
    if (!vgrid->view->bandActive) {
        ReturnCapture(WindowOf(vgrid), nullptr);
    }
}

// Returns 0 if a band is already active. The corner is floored to logical units, and the band
// starts empty there; it is not drawn until the first move, and data is passed back to shape and
// end.
int StartBand(VgridRecord* vgrid, int x, int y, VgridBandShape shape, VgridBandEnd end,
              void* data) {
    VgridView* view = vgrid->view;
    if (view->bandActive) {
        return 0;
    }
    float logicalX, logicalY;
    ClientToLogical(view, x, y, &logicalX, &logicalY);
    view->bandCornerX = static_cast<int32_t>(std::floor(logicalX));
    view->bandCornerY = static_cast<int32_t>(std::floor(logicalY));
    view->band = RECT{view->bandCornerX, view->bandCornerY, view->bandCornerX, view->bandCornerY};
    view->bandShape = shape;
    view->bandEnd = end;
    view->bandData = data;
    view->bandDrawn = 0;
    view->bandActive = 1;
    TakeCapture(WindowOf(vgrid));
    return 1;
}
