// What the slider's files share among themselves: the window procedure
// (slider.cpp) dispatches to the input handlers (slider_input.cpp), the
// painting (slider_paint.cpp) and the context menu (slider_menu.cpp).
#pragma once

#include "toolkit/controls/slider.h"
#include "toolkit/controls/value_control.h"

#include <windows.h>

// The slider as the shared value-control code sees it.
ValueControl SliderValueControl(SliderRecord* slider);
// The set-value rule: a value outside the sorted range or equal to the
// current one is ignored; otherwise it is stored and, unless the thumb is
// fixed, the thumb follows and the slider repaints at once when the thumb
// moved. 1 when stored.
int SliderSetValue(HWND window, float value);
// Paints through the slider's own device context, outside WM_PAINT.
void SliderRepaintNow(const SliderRecord* slider);
// A thumb or marker position truncated to a pixel; one that is no number
// (a creator's default of NaN) or far off stands at 0.
inline int SliderPixel(float position) {
    return position > -1.0e6f && position < 1.0e6f ? static_cast<int>(position) : 0;
}
inline bool SliderIsHorizontal(const SliderRecord* slider) {
    return (slider->style & kSliderHorizontal) != 0;
}
inline bool SliderThumbIsFixed(const SliderRecord* slider) {
    return (slider->style & kSliderFixedThumb) != 0;
}

// Input (slider_input.cpp). Points are client coordinates.
// 0 when the message is left to default processing.
int SliderOnButton(SliderRecord* slider, UINT message, int x, int y, WPARAM keys);
void SliderOnMouseMove(SliderRecord* slider, int x, int y, WPARAM keys);
// WM_CANCELMODE, and a capture taken by another window.
void SliderOnCancel(SliderRecord* slider);
void SliderOnWheel(SliderRecord* slider, int delta);
void SliderOnTimer(SliderRecord* slider, UINT_PTR id);
void SliderOnKeyDown(SliderRecord* slider, WPARAM key, LPARAM flags);
// Typed entry (when enabled, with or without the panel) and the adjust panel
// (when enabled and allowed).
void SliderTypedEntry(SliderRecord* slider);
void SliderOpenPanel(SliderRecord* slider);

// Painting (slider_paint.cpp): draws from the record and changes nothing.
void SliderPaint(const SliderRecord* slider, HDC dc);

// WM_GETOBJECT (slider_accessibility.cpp).
LRESULT SliderAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);

// The context menu at a screen point (slider_menu.cpp).
void SliderShowMenu(SliderRecord* slider, int screenX, int screenY);
