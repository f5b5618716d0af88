// The Vgrid: a large logical drawing surface shown through a scrollable view
// zoomable from 50 to 200 %, with rectangular value zones that the user edits
// by dragging. The owner paints the background and every zone through
// callbacks; the control maps, scrolls, zooms, pans and edits.
#pragma once

#include "toolkit/controls/control_class.h"
#include "toolkit/dynamic_array.h"

#include <windows.h>

#include <cstdint>

extern const ControlClass kVgridClass;

// Callback codes.
enum VgridCode {
    kVgridCreated = 1,       // global: after creation; 0 refuses the window
    kVgridBackground = 2,    // global: at each paint, DC in MM_TEXT, the client rectangle
    kVgridPaintZone = 3,     // the zone's callback, else the global one: DC in the view mapping
    kVgridValueChanged = 4,  // the zone's callback only, after its value changed
    kVgridZoneText = 5,      // the zone's callback, else the global one: what a reader says
};

// Zone kinds.
enum VgridZoneKind {
    kVgridInert = 0,         // painted, never edited nor hit
    kVgridLinearDrag = 1,    // value - (dy * factor); Ctrl+left click: typed entry
    kVgridDialogDrag = 2,    // as 1; Ctrl+left click: the value-entry dialog
    kVgridToggle = 3,        // 0 <-> 1 when released over the zone
    kVgridMultiplyDrag = 4,  // value * factor ^ (-dy); Ctrl+left click: typed entry
};

// What a callback is told. For a zone (codes 3 and 4): its index (from 1),
// id, user data, rectangle (logical units) and a pointer to its value (valid
// during the call only). For code 2: the DC and the client rectangle.
struct VgridContext {
    HWND window;
    uint32_t zoneIndex;
    int32_t zoneId;
    uint16_t controlId;
    uintptr_t userData;
    HDC dc;  // null for codes 1 and 4
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    float* value;
};

// The global callback and the zones' callbacks. Only code 1's result counts.
using VgridCallback = int (*)(VgridContext* context, int code);

// Code 5 asks the owner what a screen reader says of a zone: the context
// (as for code 3, without a DC) is the first member of a VgridZoneText; the
// owner writes, zero-terminated, the zone's name and, if it likes, its value
// as the zone shows it into VgridZoneTextOf(context). Without a name the
// reader says "zone" and the id; without a value text, the number. Asked only
// while a screen reader reads the zones in view.
constexpr int kVgridZoneTextSize = 128;
struct VgridZoneText {
    VgridContext context;
    char name[kVgridZoneTextSize];
    char value[kVgridZoneTextSize];
};
inline VgridZoneText* VgridZoneTextOf(VgridContext* context) {
    return reinterpret_cast<VgridZoneText*>(context);
}

// One value zone on the surface, in logical units; right and bottom are
// outside the zone, as in a RECT.
struct VgridZone {
    int32_t id;
    int32_t kind;  // VgridZoneKind
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    float value;
    float minimum;
    float maximum;
    float leftFactor;   // per pixel dragged with the left button
    float rightFactor;  // with the right button
    uintptr_t userData;
    VgridCallback callback;  // may be null: the global one paints the zone
};

struct VgridView;       // the mapping, scrolling, zoom, pan and band state
struct VgridZoneIndex;  // finds the zones of a rectangle without a walk of the list
struct VgridViewOrder;  // the zones in view in list order, as screen readers number them

// The creation record, passed as lpCreateParams: the creator fills owner,
// controlId, callback, logicalWidth and logicalHeight (both above 0) and zeroes
// the rest; the control copies it and keeps its own state in the copy.
struct VgridRecord {
    HWND owner;
    uint16_t controlId;
    VgridCallback callback;
    int32_t focused;
    VgridContext context;
    VgridView* view;
    int32_t logicalWidth;
    int32_t logicalHeight;
    DynamicArray zones;  // of VgridZone, in paint and hit order
    float zoom;
    int32_t tracking;
    int32_t trackingButton;  // 1 left, 0 right
    uint32_t trackedZone;    // index from 1
    int32_t lastX;
    int32_t lastY;
    int32_t zoomAllowed;
    int32_t panningAllowed;
    VgridZoneIndex* zoneIndex;
    uint32_t keyZone;      // the zone the keyboard acts on (index from 1), 0 = none
    int32_t keyMarkShown;  // 1 once a key chose it: its dotted mark shows while focused
    VgridViewOrder* viewOrder;  // made when a screen reader first asks
};

// Screen readers and the keyboard. The Vgrid reads as the zones in view, in
// list order, named through code 5: toggles as check buttons, drag zones as
// sliders whose value a reader may type (clamped as a drag is, code 4
// follows), inert zones as texts. Keys: Left and Right choose the previous or
// next zone of kinds 1 to 4 (Home and End the first and last), scrolled into
// view with a dotted mark; Up and Down change its value as a one-pixel drag
// with the left button does, Page Up and Page Down as ten pixels; Space
// toggles a toggle; Enter toggles it or opens the typed entry (the dialog
// for kind 2) as a Ctrl+click does. Tab and Escape go to the owner.

constexpr int kVgridMinimumZoom = 50;
constexpr int kVgridMaximumZoom = 200;

// Zones. Indices count from 1 in list order; a later zone is painted over an
// earlier one and an earlier one wins a click. Each change repaints the areas
// it touches. All give 0 for a window that is not a Vgrid.

// Appends a copy of the zone; gives its index, or 0 when it cannot be stored.
uint32_t VgridAddZone(HWND vgrid, const VgridZone* zone);
// The zones after it move down one index. A zone being dragged stops its drag.
int VgridRemoveZone(HWND vgrid, uint32_t index);
void VgridRemoveAllZones(HWND vgrid);
// Replaces the whole zone (place, kind, value, range, factors, callback).
int VgridChangeZone(HWND vgrid, uint32_t index, const VgridZone* zone);
int VgridGetZone(HWND vgrid, uint32_t index, VgridZone* zone);
uint32_t VgridZoneCount(HWND vgrid);
// The index of the first zone with that id, or 0.
uint32_t VgridFindZone(HWND vgrid, int32_t id);
// Sets the value as a drag does: clamped to the zone's range, code 4 to the
// zone's callback, then only that zone repainted when it is in view. Nothing
// while the toolkit is stopped.
int VgridSetZoneValue(HWND vgrid, uint32_t index, float value);

// The view.
int VgridZoom(HWND vgrid);  // percent
// Zooms to the percent, kept within 50..200; the logical point at the top
// left of the view stays there.
void VgridSetZoom(HWND vgrid, int percent);
// Whether Ctrl+clicks zoom and dragging the background pans (both on at creation).
void VgridAllow(HWND vgrid, int zoom, int panning);
// The logical point shown at a client point.
void VgridClientToLogical(HWND vgrid, int x, int y, float* logicalX, float* logicalY);

// The rubber band: started by the owner at a client point, it follows the
// mouse (captured) and ends at the next button release (or when the capture
// is taken away). The shape is drawn on a DC in the view mapping and in
// R2_NOT, so that drawing it twice erases it; without a shape callback it is a
// black rectangle. The end callback gets the release's key flags (MK_*), the
// corner it started from and the final rectangle, in logical units.
using VgridBandShape = void (*)(HDC dc, const RECT* band, void* data);
using VgridBandEnd = void (*)(WPARAM keys, POINT corner, const RECT* band, void* data);
int VgridStartBand(HWND vgrid, int x, int y, VgridBandShape shape, VgridBandEnd end, void* data);
