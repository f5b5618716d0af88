// What the knob's files share among themselves: the window procedure
// (knob.cpp) dispatches to the input handlers (knob_input.cpp), the painting
// (knob_paint.cpp) and the context menu (knob_menu.cpp).
#pragma once

#include "toolkit/controls/knob.h"
#include "toolkit/controls/value_control.h"

#include <windows.h>

// The knob as the shared value-control code sees it.
ValueControl KnobValueControl(KnobRecord* knob);
// The set-value rule: a value outside the range or equal to the current one
// is ignored; otherwise it is stored, the pointer angle recomputed and, when
// it moved, the knob repainted at once. 1 when stored.
int KnobSetValue(HWND window, float value);
// Paints through the knob's own device context, outside WM_PAINT.
void KnobRepaintNow(const KnobRecord* knob);
// A drag repaints on every move: the knob being dragged (one at a time, as
// there is one mouse) keeps its device context from press to release.
void KnobHoldDragDc(const KnobRecord* knob);
void KnobReleaseDragDc(const KnobRecord* knob);

// Input (knob_input.cpp). Points are client coordinates.
// 0 when the message is left to default processing.
int KnobOnButton(KnobRecord* knob, UINT message, int x, int y, WPARAM keys);
void KnobOnMouseMove(KnobRecord* knob, int x, int y);
// WM_CANCELMODE, and a capture taken by another window.
void KnobOnCancel(KnobRecord* knob);
void KnobOnWheel(KnobRecord* knob, int delta);
void KnobOnTimer(KnobRecord* knob, UINT_PTR id);
void KnobOnKeyDown(KnobRecord* knob, WPARAM key, LPARAM flags);
// Typed entry and the adjust panel, when the knob is enabled and allows editing.
void KnobTypedEntry(KnobRecord* knob);
void KnobOpenPanel(KnobRecord* knob);

// Painting (knob_paint.cpp): draws from the record and changes nothing.
void KnobPaint(const KnobRecord* knob, HDC dc);

// WM_GETOBJECT (knob_accessibility.cpp).
LRESULT KnobAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);

// The context menu at a screen point (knob_menu.cpp).
void KnobShowMenu(KnobRecord* knob, int screenX, int screenY);
