// The Vgrid's value zones: the list the owner fills through the zone
// operations, finding the zones of a rectangle or under a point, and setting a
// zone's value with its notification and the repaint of that zone alone.
#include "toolkit/controls/vgrid_internal.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <cmath>
#include <cstring>

namespace {

// Returns a record only for a window of the Vgrid class, so the public calls return 0 or do
// nothing for any other handle.
VgridRecord* VgridOf(HWND window) {
    char name[64];
    if (window == nullptr || GetClassNameA(window, name, sizeof(name)) == 0 ||
        lstrcmpA(name, kVgridClassName) != 0) {
        return nullptr;
    }
    return RecordOf<VgridRecord>(window);
}

// The point in logical units, and the index of the first hit, which stays 0 until a zone is found.
struct FirstHit {
    float x;
    float y;
    uint32_t index;
};

// Kinds outside kVgridLinearDrag through kVgridMultiplyDrag are never hit. The point must lie
// strictly inside the zone, so a point on an edge hits nothing; the first hit stops the walk.
int TakeFirstHit(VgridRecord* vgrid, uint32_t index, void* data) {
    auto* hit = static_cast<FirstHit*>(data);
    const VgridZone* zone = ZoneAt(vgrid, index);
    if (zone->kind < kVgridLinearDrag || zone->kind > kVgridMultiplyDrag) {
        return 1;
    }
    if (zone->left < hit->x && hit->x < zone->right && zone->top < hit->y &&
        hit->y < zone->bottom) {
        hit->index = index;
        return 0;
    }
    return 1;
}

// Invalidates only a zone that overlaps the visible area.
void InvalidateZoneIfVisible(VgridRecord* vgrid, const VgridZone* zone) {
    if (ZoneIsVisible(vgrid, zone)) {
        RECT area = {zone->left, zone->top, zone->right, zone->bottom};
        InvalidateLogicalRect(vgrid, &area);
    }
}

bool SamePlace(const VgridZone* a, const VgridZone* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

}  // namespace

// Zones are numbered from 1 to ArrayCount, and 0 names none.
VgridZone* ZoneAt(VgridRecord* vgrid, uint32_t index) {
    return static_cast<VgridZone*>(ArrayGet(&vgrid->zones, index));
}

void VisitZonesIn(VgridRecord* vgrid, const RECT* area, ZoneVisitor visit, void* data) {
    // A visit nested in a visit (an owner pumping messages inside a paint
    // callback) must not rebuild the buffer the outer one is reading.
    static int depth = 0;
    const uint32_t* found = nullptr;
    // The index query runs only at depth 0. A nested visit gets -1 and scans the whole list
    // instead.
    const int32_t count =
        depth == 0 ? ZoneIndexQuery(vgrid->zoneIndex, &vgrid->zones, area, &found) : -1;
    ++depth;
    if (count >= 0) {
        for (int32_t k = 0; k < count; ++k) {
            // Each listed index is checked for a zone before the visit, and a visitor returning 0
            // stops the walk.
            if (ZoneAt(vgrid, found[k]) != nullptr && !visit(vgrid, found[k], data)) {
                break;
            }
        }
    } else {
        for (uint32_t index = 1; index <= ArrayCount(&vgrid->zones); ++index) {
            const VgridZone* zone = ZoneAt(vgrid, index);
            if (ZoneOverlaps(zone, area) && !visit(vgrid, index, data)) {
                break;
            }
        }
    }
    --depth;
}

// The floored point becomes a 1-by-1 area for the query, and TakeFirstHit then tests the exact
// fractional point; the result is 0 on a miss.
uint32_t ZoneUnderPoint(VgridRecord* vgrid, int x, int y) {
    FirstHit hit = {0.0f, 0.0f, 0};
    ClientToLogical(vgrid->view, x, y, &hit.x, &hit.y);
    const LONG left = static_cast<LONG>(std::floor(hit.x));
    const LONG top = static_cast<LONG>(std::floor(hit.y));
    const RECT area = {left, top, left + 1, top + 1};
    VisitZonesIn(vgrid, &area, TakeFirstHit, &hit);
    return hit.index;
}

int ZoneIsVisible(const VgridRecord* vgrid, const VgridZone* zone) {
    RECT visible;
    VisibleLogicalRect(vgrid->view, &visible);
    return ZoneOverlaps(zone, &visible) ? 1 : 0;
}

// Clamps to maximum first, then minimum, so a minimum above the maximum wins. It then stores,
// announces, lets the zone's callback react and repaints the zone if visible. Returns 0 only when
// the Vgrid is gone, and 1 also when nothing was set.
int SetZoneValue(VgridRecord* vgrid, uint32_t index, float value) {
    VgridZone* zone = ZoneAt(vgrid, index);
    if (!ToolkitRunning() || zone == nullptr) {
        return 1;
    }
    if (value > zone->maximum) {
        value = zone->maximum;
    }
    if (value < zone->minimum) {
        value = zone->minimum;
    }
    zone->value = value;
    VgridAnnounceValue(vgrid, index);
    if (zone->callback != nullptr) {
        VgridContext& context = vgrid->context;
        context.zoneIndex = index;
        context.zoneId = zone->id;
        context.userData = zone->userData;
        context.dc = nullptr;
        context.left = zone->left;
        context.top = zone->top;
        context.right = zone->right;
        context.bottom = zone->bottom;
        context.value = &zone->value;
        HWND window = vgrid->context.window;
        zone->callback(&vgrid->context, kVgridValueChanged);
        if (!VgridStillAlive(window, vgrid)) {
            return 0;
        }
    }
    // The callback may have changed the list.
    zone = ZoneAt(vgrid, index);
    if (zone != nullptr && ZoneIsVisible(vgrid, zone)) {
        RepaintZone(vgrid, index);
    }
    return VgridStillAlive(vgrid->context.window, vgrid);
}

// Exactly 1 becomes 0 and any other value becomes 1 (0.5 becomes 1); either result is then
// clamped.
int ToggleZone(VgridRecord* vgrid, uint32_t index) {
    const VgridZone* zone = ZoneAt(vgrid, index);
    return zone != nullptr ? SetZoneValue(vgrid, index, zone->value == 1.0f ? 0.0f : 1.0f) : 1;
}

// Returns the new zone's index, which is the count after appending, or 0 on failure.
uint32_t VgridAddZone(HWND window, const VgridZone* zone) {
    VgridRecord* vgrid = VgridOf(window);
    if (vgrid == nullptr || zone == nullptr || ArrayAppend(&vgrid->zones, zone) == nullptr) {
        return 0;
    }
    // The spatial index is told of every change to the list before anything queries it again.
    ZoneIndexChanged(vgrid->zoneIndex);
    InvalidateZoneIfVisible(vgrid, zone);
    return ArrayCount(&vgrid->zones);
}

// The tracked and key zones hold indices, so they are adjusted before the removal. The zone is
// copied first so its area can be invalidated after it is gone.
int VgridRemoveZone(HWND window, uint32_t index) {
    VgridRecord* vgrid = VgridOf(window);
    if (vgrid == nullptr || ZoneAt(vgrid, index) == nullptr) {
        return 0;
    }
    ForgetTrackedZone(vgrid, index);
    ForgetKeyZone(vgrid, index);
    VgridZone removed;
    std::memcpy(&removed, ZoneAt(vgrid, index), sizeof(removed));
    ArrayRemove(&vgrid->zones, index);
    ZoneIndexChanged(vgrid->zoneIndex);
    InvalidateZoneIfVisible(vgrid, &removed);
    return 1;
}

void VgridRemoveAllZones(HWND window) {
    VgridRecord* vgrid = VgridOf(window);
    if (vgrid == nullptr) {
        return;
    }
    // Passing the tracked index itself ends the drag.
    if (vgrid->tracking) {
        ForgetTrackedZone(vgrid, vgrid->trackedZone);
    }
    ForgetKeyZone(vgrid, 0);
    ArrayReset(&vgrid->zones);
    ZoneIndexChanged(vgrid->zoneIndex);
    InvalidateRect(window, nullptr, TRUE);
}

// Replaces a zone while keeping its index. The spatial index is told only when the rectangle
// moves, and both the old and the new areas are invalidated.
int VgridChangeZone(HWND window, uint32_t index, const VgridZone* zone) {
    VgridRecord* vgrid = VgridOf(window);
    VgridZone* stored = vgrid != nullptr ? ZoneAt(vgrid, index) : nullptr;
    if (stored == nullptr || zone == nullptr) {
        return 0;
    }
    // The focus frames of a dragged zone follow it to its new place.
    const bool framed = vgrid->tracking && vgrid->trackedZone == index;
    if (framed) {
        ToggleOverlays(vgrid);
    }
    InvalidateZoneIfVisible(vgrid, stored);
    if (!SamePlace(stored, zone)) {
        ZoneIndexChanged(vgrid->zoneIndex);
    }
    std::memcpy(stored, zone, sizeof(*stored));
    InvalidateZoneIfVisible(vgrid, stored);
    if (framed) {
        ToggleOverlays(vgrid);
    }
    return 1;
}

int VgridGetZone(HWND window, uint32_t index, VgridZone* zone) {
    VgridRecord* vgrid = VgridOf(window);
    const VgridZone* stored = vgrid != nullptr ? ZoneAt(vgrid, index) : nullptr;
    if (stored == nullptr || zone == nullptr) {
        return 0;
    }
    std::memcpy(zone, stored, sizeof(*zone));
    return 1;
}

uint32_t VgridZoneCount(HWND window) {
    VgridRecord* vgrid = VgridOf(window);
    return vgrid != nullptr ? ArrayCount(&vgrid->zones) : 0;
}

// Searches from index 1 and returns the first zone with that id, or 0 if none has it.
uint32_t VgridFindZone(HWND window, int32_t id) {
    VgridRecord* vgrid = VgridOf(window);
    if (vgrid == nullptr) {
        return 0;
    }
    for (uint32_t index = 1; index <= ArrayCount(&vgrid->zones); ++index) {
        if (ZoneAt(vgrid, index)->id == id) {
            return index;
        }
    }
    return 0;
}

// Returns 1 whenever the zone exists, even when SetZoneValue found the Vgrid destroyed.
int VgridSetZoneValue(HWND window, uint32_t index, float value) {
    VgridRecord* vgrid = VgridOf(window);
    if (vgrid == nullptr || ZoneAt(vgrid, index) == nullptr) {
        return 0;
    }
    SetZoneValue(vgrid, index, value);
    return 1;
}

int VgridZoom(HWND window) {
    VgridRecord* vgrid = VgridOf(window);
    return vgrid != nullptr ? static_cast<int>(std::lround(vgrid->zoom)) : 0;
}

// ZoomView clamps the percent to kVgridMinimumZoom through kVgridMaximumZoom.
void VgridSetZoom(HWND window, int percent) {
    if (VgridRecord* vgrid = VgridOf(window)) {
        ZoomView(vgrid, percent);
    }
}

// Normalised to 0 or 1. These flags gate Ctrl+click zooming and panning by a press beside the
// zones.
void VgridAllow(HWND window, int zoom, int panning) {
    if (VgridRecord* vgrid = VgridOf(window)) {
        vgrid->zoomAllowed = zoom ? 1 : 0;
        vgrid->panningAllowed = panning ? 1 : 0;
    }
}

void VgridClientToLogical(HWND window, int x, int y, float* logicalX, float* logicalY) {
    if (VgridRecord* vgrid = VgridOf(window)) {
        ClientToLogical(vgrid->view, x, y, logicalX, logicalY);
    }
}

// Returns 0 if the window is not a Vgrid or a band is already running.
int VgridStartBand(HWND window, int x, int y, VgridBandShape shape, VgridBandEnd end, void* data) {
    VgridRecord* vgrid = VgridOf(window);
    return vgrid != nullptr ? StartBand(vgrid, x, y, shape, end, data) : 0;
}
