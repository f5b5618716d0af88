// The slider's mouse, wheel, keys and timer: drags that step with the mouse
// or put the thumb under it ("S_settopos"), drags that end at the window's
// edge ("S_capture" off), the latency before moves count, and step mode.
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/slider_internal.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"

#include <cmath>

namespace {

// One wheel notch (delta 120) gives -5 steps. A half notch of 60 gives -300 / 120, which truncates
// to -2.
constexpr int kWheelStepsPerNotch = 5;
constexpr int kBigKeyStep = 10;

ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

// The views point into the record, so the shared code updates the timer and repeat state in place.
// The latency and the repeat share the one timer id.
StepRepeat SliderStepRepeat(SliderRecord* slider) {
    return {kSliderTimer, &slider->timer, &slider->repeatCount, &slider->repeatStep};
}

MoveLatency SliderLatency(SliderRecord* slider) {
    return {kSliderTimer, &slider->timer, &slider->movesArmed};
}

void TakeFocus(const SliderRecord* slider) {
    if (GetFocus() != slider->window) {
        SetFocus(slider->window);
    }
}

// "S_settopos": the thumb's middle under the mouse (halves rounded down).
float ValueUnderMouse(const SliderRecord* slider, int x, int y) {
    // With thumbWidth 9 and x 50, the position is 50 - 4.5 = 45.5, which floors to 45.
    const double position =
        SliderIsHorizontal(slider) ? x - slider->thumbWidth / 2.0 : y - slider->thumbHeight / 2.0;
    return ValueOfPosition(&slider->value, static_cast<float>(std::floor(position)));
}

// A press, or the button held into a slider that does not keep its drags.
void BeginDrag(SliderRecord* slider, int x, int y) {
    TakeFocus(slider);
    // Moves are disarmed on every press; ArmMovesAfterLatency at the end decides when they count
    // again.
    slider->movesArmed = 0;
    // A press while already dragging, or on a disabled slider, skips the setup and only restarts
    // the latency.
    if (!slider->dragging && slider->enabled) {
        SetCapture(slider->window);
        slider->lastX = x;
        slider->lastY = y;
        slider->dragging = 1;
        // Compared with 1, the value ToggleSetting uses for on.
        if (Settings()->setToPosition == 1) {
            SliderSetValue(slider->window, ValueUnderMouse(slider, x, y));
        }
        const ValueControl control = SliderValueControl(slider);
        ShowControlTip(&control);
        if (!SliderThumbIsFixed(slider)) {
            SliderRepaintNow(slider);
            ShowControlInPanel(&control);
        }
        // The owner hears the begin only after any jump to the mouse has been made.
        NotifyBegin(&slider->target, slider->id);
    }
    const MoveLatency latency = SliderLatency(slider);
    ArmMovesAfterLatency(slider->window, &latency, slider->dragging);
}

void EndDrag(SliderRecord* slider) {
    if (!slider->dragging) {
        return;
    }
    // Cleared first: releasing the capture comes back as WM_CAPTURECHANGED.
    slider->dragging = 0;
    const MoveLatency latency = SliderLatency(slider);
    ArmMovesNow(slider->window, &latency);
    if (GetCapture() == slider->window) {
        ReleaseCapture();
    }
    HideControlTip();
    const ValueControl control = SliderValueControl(slider);
    if (!SliderThumbIsFixed(slider)) {
        SliderRepaintNow(slider);
        ShowControlInPanel(&control);
    }
    // The final value is sent before the end, even when the drag changed nothing.
    NotifyValue(&slider->target, slider->id, slider->value.current);
    NotifyEnd(&slider->target, slider->id);
}

void OnLeftDown(SliderRecord* slider, int x, int y, WPARAM keys) {
    // Control is tested first, so a Control+Shift click opens typed entry, not the panel.
    if (keys & MK_CONTROL) {
        SliderTypedEntry(slider);
        return;
    }
    if (keys & MK_SHIFT) {
        SliderOpenPanel(slider);
        return;
    }
    BeginDrag(slider, x, y);
}

void OnDoubleClick(SliderRecord* slider) {
    if (!slider->enabled) {
        return;
    }
    const ValueControl control = SliderValueControl(slider);
    // A double click sets the value back to its default.
    SetControlValueAsGesture(&control, slider->value.defaultValue, 1);
}

void OnRightDown(SliderRecord* slider, int x, int y) {
    // No menu opens while dragging or on a disabled slider.
    if (!slider->enabled || slider->dragging) {
        return;
    }
    POINT at = {x, y};
    ClientToScreen(slider->window, &at);
    SliderShowMenu(slider, at.x, at.y);
}

bool Outside(const SliderRecord* slider, int x, int y) {
    // The edges count as inside: x equal to width is still in.
    return x < 0 || x > slider->width || y < 0 || y > slider->height;
}

void MoveToMouse(SliderRecord* slider, int x, int y) {
    const ValueControl control = SliderValueControl(slider);
    if (SliderSetValue(slider->window, ValueUnderMouse(slider, x, y)) &&
        !SliderThumbIsFixed(slider)) {
        ShowControlInPanel(&control);
    }
    RefreshControlTip(&control);
    // A step is notified even when the value did not change.
    NotifyStep(&slider->target, slider->id, slider->value.current);
}

// One value step per pixel along the track, in the record's step direction.
void MoveByStep(SliderRecord* slider, int x, int y) {
    // With lastX 40 and x 43, the slider steps 3 times; the sign of the step comes from stepSign.
    const int n = SliderIsHorizontal(slider) ? x - slider->lastX : y - slider->lastY;
    const ValueControl control = SliderValueControl(slider);
    // Moves that change nothing (at an end of the range) redraw nothing either.
    if (StepControl(&control, n)) {
        RefreshControlTip(&control);
        ShowControlInPanel(&control);
    }
}

// The key table in screen units: Left and Right run against the value on a
// range given upside down, Up and Down along the track.
int KeySteps(const SliderRecord* slider, WPARAM key) {
    // For a horizontal slider from 0 to 100: Left is -1, Right 1, Up 10, Down -10. For a vertical
    // slider, or any reversed range, Up is -10.
    const bool ordered = slider->value.minimum < slider->value.maximum;
    const int left = ordered ? -1 : 1;
    const int up = SliderIsHorizontal(slider) && ordered ? kBigKeyStep : -kBigKeyStep;
    switch (key) {
        case VK_LEFT:
            return left;
        case VK_RIGHT:
            return -left;
        case VK_UP:
            return up;
        case VK_DOWN:
            return -up;
        default:
            return 0;
    }
}

}  // namespace

int SliderOnButton(SliderRecord* slider, UINT message, int x, int y, WPARAM keys) {
    // Any nonzero vedoverorMode gives buttons to RunStepModeButton. SliderOnMouseMove then ignores
    // moves.
    const int stepMode = Settings()->vedoverorMode;
    if (stepMode != 0) {
        const ValueControl control = SliderValueControl(slider);
        const StepRepeat repeat = SliderStepRepeat(slider);
        return RunStepModeButton(&control, &repeat, message, stepMode);
    }
    switch (message) {
        case WM_LBUTTONDOWN:
            OnLeftDown(slider, x, y, keys);
            return 1;
        case WM_LBUTTONUP:
            EndDrag(slider);
            return 1;
        case WM_LBUTTONDBLCLK:
            OnDoubleClick(slider);
            return 1;
        case WM_RBUTTONDOWN:
            OnRightDown(slider, x, y);
            return 1;
        case WM_MBUTTONDOWN:
            SliderTypedEntry(slider);
            // Returning 0 lets SliderProc pass the middle press on to DefWindowProc as well.
            return 0;
        default:
            return 1;
    }
}

void SliderOnMouseMove(SliderRecord* slider, int x, int y, WPARAM keys) {
    // Moves are ignored until the latency timer or a release arms them again.
    if (Settings()->vedoverorMode != 0 || !slider->movesArmed) {
        return;
    }
    const ToolkitParams* settings = Settings();
    // With mouseCapture 0, leaving the window ends the drag, and moving back in with the left
    // button held starts a new one.
    if (slider->dragging && settings->mouseCapture == 0 && Outside(slider, x, y)) {
        EndDrag(slider);
        return;
    }
    if (slider->dragging) {
        if (settings->setToPosition == 1) {
            MoveToMouse(slider, x, y);
        } else {
            MoveByStep(slider, x, y);
        }
    } else if (settings->mouseCapture == 0 && (keys & MK_LBUTTON) && slider->enabled) {
        BeginDrag(slider, x, y);
    }
    // These are updated after every armed move, so MoveByStep counts pixels from the previous
    // move.
    slider->lastX = x;
    slider->lastY = y;
}

void SliderOnCancel(SliderRecord* slider) {
    EndDrag(slider);
    // A step repeat still running is stopped along with any drag.
    if (slider->repeatStep != 0) {
        const ValueControl control = SliderValueControl(slider);
        const StepRepeat repeat = SliderStepRepeat(slider);
        EndStepRepeat(&control, &repeat);
    }
}

void SliderOnWheel(SliderRecord* slider, int delta) {
    TakeFocus(slider);
    if (!slider->enabled) {
        return;
    }
    const ValueControl control = SliderValueControl(slider);
    // The wheel changes the value once per message.
    StepControlOnce(&control, -kWheelStepsPerNotch * delta / WHEEL_DELTA);
    ShowControlInPanel(&control);
}

void SliderOnTimer(SliderRecord* slider, UINT_PTR id) {
    if (id != kSliderTimer) {
        return;
    }
    // In step mode a running repeat owns the timer. Otherwise the tick ends the latency.
    if (Settings()->vedoverorMode != 0 && slider->repeatStep != 0) {
        const ValueControl control = SliderValueControl(slider);
        const StepRepeat repeat = SliderStepRepeat(slider);
        StepRepeatTick(&control, &repeat);
        return;
    }
    const MoveLatency latency = SliderLatency(slider);
    ArmMovesNow(slider->window, &latency);
}

void SliderOnKeyDown(SliderRecord* slider, WPARAM key, LPARAM flags) {
    // The owner gets the first chance at each key; a forwarded key stops here.
    if (ForwardKeyToOwner(&slider->target, slider->owner, WM_KEYDOWN, key, flags)) {
        return;
    }
    if (key == VK_INSERT) {
        SliderTypedEntry(slider);
        return;
    }
    const int steps = KeySteps(slider, key);
    // Insert is handled first. A disabled slider ignores step keys, and typed entry is blocked
    // there anyway because typedEntryAllowed follows enabled.
    if (steps == 0 || !slider->enabled) {
        return;
    }
    const ValueControl control = SliderValueControl(slider);
    StepControlOnce(&control, steps);
    ShowControlInPanel(&control);
}

void SliderTypedEntry(SliderRecord* slider) {
    const ValueControl control = SliderValueControl(slider);
    // typedEntryAllowed is the slider's enabled flag, as set in SliderValueControl.
    if (control.typedEntryAllowed) {
        RunTypedEntry(&control);
    }
}

void SliderOpenPanel(SliderRecord* slider) {
    // Neither a disabled slider nor one with kSliderNoPanel opens the panel.
    if (!slider->enabled || (slider->style & kSliderNoPanel)) {
        return;
    }
    const ValueControl control = SliderValueControl(slider);
    OpenControlPanel(&control);
}
