// The slider's window: creation with its pixel mapping, the owner's commands
// and the dispatch of every message to its handler; see slider.h.
#include "toolkit/controls/slider.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/adjust_panel.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/slider_internal.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/value_mapping.h"
#include "toolkit/window_classes.h"

#include <windowsx.h>

namespace {

// Both slider files read the same toolkit-wide record, so the two toggle commands change the mouse
// behaviour of every slider at once.
ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

LRESULT SliderOnCreate(HWND window, LPARAM createStruct) {
    // AttachRecord takes the creator's record from the create structure. Returning -1 from
    // WM_CREATE makes window creation fail.
    auto* slider = AttachRecord<SliderRecord>(window, createStruct);
    if (slider == nullptr) {
        return -1;
    }
    const TrackEnds track = SliderTrackEnds(
        SliderIsHorizontal(slider), slider->width, slider->height, slider->minimumEndOffset,
        slider->maximumEndOffset, slider->thumbWidth, slider->thumbHeight);
    // The value and the marker map onto the same pixel ends, so a marker and a thumb at equal
    // values stand at the same place.
    SetUpTrackMapping(&slider->value, track);
    SetUpTrackMapping(&slider->marker, track);
    slider->window = window;
    slider->enabled = 1;
    slider->focused = 0;
    slider->dragging = 0;
    // Positions are taken only after the mappings exist, because PositionOfValue reads them.
    slider->thumbPosition = PositionOfValue(&slider->value, slider->value.current);
    slider->markerPosition = PositionOfValue(&slider->marker, slider->marker.current);
    slider->lastX = 0;
    slider->lastY = 0;
    if (slider->style & kSliderDecibels) {
        // Decibel sliders always show one decimal. Only the low byte of decimals is replaced, so
        // 0x0203 becomes 0x0201.
        slider->value.decimals = (slider->value.decimals & ~0xFFu) | 1u;
    }
    // The disc mask is made only for a round thumb that has a bitmap. A null thumb is drawn as a
    // plain rectangle and needs no mask.
    slider->mask = slider->thumbStyle == kSliderRoundThumb && slider->thumb != nullptr
                       ? ToolkitDiscMask(slider->thumbWidth)
                       : nullptr;
    // The count is cut to the array's size, so reads of predefined stay inside it. A count of 20
    // becomes kMaxPredefinedValues.
    if (slider->predefinedCount > kMaxPredefinedValues) {
        slider->predefinedCount = kMaxPredefinedValues;
    }
    // The timer starts off and mouse moves start armed, with no step repeat running.
    slider->timer = 0;
    slider->movesArmed = 1;
    slider->repeatStep = 0;
    slider->repeatCount = 0;
    return 0;
}

void SliderOnDestroy(SliderRecord* slider) {
    // A panel left open would go on notifying the owner for a slider that is gone.
    CloseAdjustPanelIfAttached(slider->window);
    DismissValueMenu();
    if (slider->timer != 0) {
        KillTimer(slider->window, kSliderTimer);
    }
    // The control tip is up only during a drag or a step repeat, so it is hidden only then.
    if (slider->dragging || slider->repeatStep != 0) {
        HideControlTip();
    }
    // Detached last, because the steps above still read the record.
    DetachControlRecord(slider->window);
}

void SliderOnPaint(const SliderRecord* slider) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(slider->window, &paint);
    SliderPaint(slider, dc);
    EndPaint(slider->window, &paint);
}

// "S_capture" and "S_settopos": 1 becomes 0, anything else 1.
void ToggleSetting(int32_t* setting) {
    *setting = *setting == 1 ? 0 : 1;
}

// command is the low word of wParam. lParam carries the new value for kCommandSetValue. The value
// read by kCommandGetValue comes back packed by FloatResult.
LRESULT SliderOnCommand(SliderRecord* slider, unsigned command, LPARAM lParam) {
    switch (command) {
        case kCommandEnable:
        case kCommandDisable:
            SetControlEnabled(slider->window, &slider->enabled, command == kCommandEnable);
            return 0;
        case kCommandGetValue:
            return FloatResult(slider->value.current);
        case kCommandSetValue: {
            // SliderSetValue does nothing for a value out of range or equal to the current one.
            // The panel is refreshed either way.
            SliderSetValue(slider->window, FloatFromParam(lParam));
            const ValueControl control = SliderValueControl(slider);
            UpdateControlPanelIfAttached(&control);
            return 0;
        }
        case kSliderCommandToggleCapture:
            ToggleSetting(&Settings()->mouseCapture);
            return 0;
        case kSliderCommandToggleSetToPosition:
            ToggleSetting(&Settings()->setToPosition);
            return 0;
        case kCommandTypedEntry:
            SliderTypedEntry(slider);
            return 0;
        case kCommandAdjustPanel:
            SliderOpenPanel(slider);
            return 0;
        // Commands not handled here go to the shared value code, and 0 is returned for them too.
        default: {
            const ValueControl control = SliderValueControl(slider);
            RunSharedValueCommand(&control, command, 0);
            return 0;
        }
    }
}

// The menu key and Shift+F10 (WM_CONTEXTMENU from the keyboard) open the
// menu where typed entry opens: what a right click offers, for the keyboard.
LRESULT SliderOnContextMenu(SliderRecord* slider, WPARAM wParam, LPARAM lParam) {
    // An lParam of -1 marks a WM_CONTEXTMENU from the keyboard. Mouse ones are left to
    // DefWindowProc, since right presses are handled in SliderOnButton.
    if (lParam != -1) {
        return DefWindowProcA(slider->window, WM_CONTEXTMENU, wParam, lParam);
    }
    const ValueControl control = SliderValueControl(slider);
    POINT at;
    // No menu opens when KeyboardMenuPoint finds no point.
    if (KeyboardMenuPoint(&control, slider->dragging, &at)) {
        SliderShowMenu(slider, at.x, at.y);
    }
    return 0;
}

LRESULT SliderOnKeyMessage(SliderRecord* slider, UINT message, WPARAM wParam, LPARAM lParam) {
    // Key-downs go to the slider's own handler; ups and system keys go to the shared value code.
    if (message == WM_KEYDOWN) {
        SliderOnKeyDown(slider, wParam, lParam);
        return 0;
    }
    const ValueControl control = SliderValueControl(slider);
    return OnValueControlKeyMessage(&control, message, wParam, lParam);
}

LRESULT CALLBACK SliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The record is null until WM_CREATE attaches it and after WM_DESTROY detaches it. Messages in
    // those gaps get default handling.
    auto* slider = RecordOf<SliderRecord>(window);
    if (slider == nullptr) {
        return message == WM_CREATE ? SliderOnCreate(window, lParam)
                                    : DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_DESTROY:
            SliderOnDestroy(slider);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Focus changes update the focused flag through SetControlFocused, and gaining focus
            // is also announced to screen readers.
            SetControlFocused(window, &slider->focused, message == WM_SETFOCUS, 1);
            if (message == WM_SETFOCUS) {
                AnnounceAccessibleEvent(window, EVENT_OBJECT_FOCUS, 0);
            }
            return 0;
        case WM_GETOBJECT:
            return SliderAnswerAccessible(window, wParam, lParam);
        case WM_CONTEXTMENU:
            return SliderOnContextMenu(slider, wParam, lParam);
        case WM_PAINT:
            SliderOnPaint(slider);
            return 0;
        case WM_PRINTCLIENT:
            SliderPaint(slider, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the background picture covers the whole slider
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return SliderOnKeyMessage(slider, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            // A 0 from SliderOnButton lets DefWindowProc see the press as well. In normal mode
            // that happens only for the middle button; in step mode it depends on
            // RunStepModeButton.
            if (SliderOnButton(slider, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                               wParam)) {
                return 0;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_MOUSEMOVE:
            SliderOnMouseMove(slider, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam);
            return 0;
        case WM_CANCELMODE:
            SliderOnCancel(slider);
            return 0;
        case WM_CAPTURECHANGED:
            // The capture going to another window cancels the drag. EndDrag's own release comes
            // back with a null lParam, which reaches SliderOnCancel too; by then dragging is
            // already 0.
            if (reinterpret_cast<HWND>(lParam) != window) {
                SliderOnCancel(slider);
            }
            return 0;
        case WM_MOUSEWHEEL:
            SliderOnWheel(slider, GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_TIMER:
            SliderOnTimer(slider, wParam);
            return 0;
        case WM_COMMAND:
            return SliderOnCommand(slider, LOWORD(wParam), lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, which resets the value to its default.
const ControlClass kSliderClass = {kSlideClassName, kControlRedraw | CS_DBLCLKS, SliderProc,
                                   kSlideClassFailed, 0};

ValueControl SliderValueControl(SliderRecord* slider) {
    // A fresh view is built from the record on each call, so a value set through one view shows in
    // the next one taken.
    ValueControl control = SharedValueControlFields(slider);
    control.typedEntryAllowed = slider->enabled;
    control.place = {slider->x, slider->y, slider->x + slider->width, slider->y + slider->height};
    control.entry = {slider->crossOffset, slider->entryY};
    // Screen units run with the value only when the record says so.
    control.stepSign = (slider->value.flags & kValuePositiveStep) ? 1 : -1;
    control.setValue = SliderSetValue;
    return control;
}

// Returns 1 when the value changed and 0 otherwise: no record, out of range, or equal to the
// current value. The change is announced even when the thumb is fixed.
int SliderSetValue(HWND window, float value) {
    auto* slider = RecordOf<SliderRecord>(window);
    if (slider == nullptr || !ValueInRange(&slider->value, value) ||
        value == slider->value.current) {
        return 0;
    }
    slider->value.current = value;
    AnnounceAccessibleEvent(window, EVENT_OBJECT_VALUECHANGE, 0);
    if (SliderThumbIsFixed(slider)) {
        return 1;
    }
    const float position = PositionOfValue(&slider->value, value);
    // The thumb is repainted only when its whole-pixel position changes. A smaller move stores the
    // new position without drawing.
    const bool moved = SliderPixel(position) != SliderPixel(slider->thumbPosition);
    slider->thumbPosition = position;
    if (moved) {
        SliderRepaintNow(slider);
    }
    return 1;
}

void SliderRepaintNow(const SliderRecord* slider) {
    // The slider draws at once through a window DC rather than invalidating, so the thumb follows
    // the mouse without waiting for WM_PAINT. If GetDC fails, nothing is drawn.
    HDC dc = GetDC(slider->window);
    if (dc != nullptr) {
        SliderPaint(slider, dc);
        ReleaseDC(slider->window, dc);
    }
}
