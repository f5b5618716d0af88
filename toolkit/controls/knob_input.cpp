// The knob's mouse, wheel, keys and timer: the three mouse modes with the
// latency before moves count, spring-back, and step mode.
#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob_internal.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"

#include <cstdlib>

namespace {

// One wheel notch of WHEEL_DELTA moves the knob this many steps; KnobOnWheel divides by
// WHEEL_DELTA, so smaller deltas move fewer steps.
constexpr int kWheelStepsPerNotch = 5;
// Up and Down arrows move this many steps, while Left and Right move one.
constexpr int kBigKeyStep = 10;

// Values of the settings' rotaryMode. KnobOnMouseMove treats anything above kTurnByRight as
// angular, and the context menu checks its items by the same rule.
enum RotaryMode : int32_t {
    kUpAndDown = 0,
    kTurnByRight = 1,
    // 2 and above: angular
};

// The settings are read again on every event, so a change to the modes applies from the next
// message.
ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

// The knob's timer id, plus pointers to the timer handle, repeat count and repeat step, so the
// shared step-mode code writes straight into the record.
StepRepeat KnobStepRepeat(KnobRecord* knob) {
    return {kKnobTimer, &knob->timer, &knob->repeatCount, &knob->repeatStep};
}

// The shared latency code sets movesArmed through this pointer, and KnobOnMouseMove drops every
// move until it is nonzero.
MoveLatency KnobLatency(KnobRecord* knob) {
    return {kKnobTimer, &knob->timer, &knob->movesArmed};
}

// Focus is set only when it is elsewhere, so a click on the focused knob sends no focus messages.
void TakeFocus(const KnobRecord* knob) {
    if (GetFocus() != knob->window) {
        SetFocus(knob->window);
    }
}

// Capture comes first so moves outside the window still arrive. dragging is set and the drag
// device context held before the repaint, so DrawFace picks the pressed face when one exists.
// NotifyBegin goes last, once the knob is fully in its drag state.
void BeginDrag(KnobRecord* knob, int x, int y) {
    const ValueControl control = KnobValueControl(knob);
    SetCapture(knob->window);
    ShowControlTip(&control);
    knob->dragging = 1;
    knob->lastX = x;
    knob->lastY = y;
    KnobHoldDragDc(knob);
    KnobRepaintNow(knob);
    ShowControlInPanel(&control);
    NotifyBegin(&knob->target, knob->id);
}

// Ctrl+click opens typed entry and Shift+click opens the panel; neither starts a drag.
void OnLeftDown(KnobRecord* knob, int x, int y, WPARAM keys) {
    if (keys & MK_CONTROL) {
        KnobTypedEntry(knob);
        return;
    }
    if (keys & MK_SHIFT) {
        KnobOpenPanel(knob);
        return;
    }
    // Moves are disarmed on every plain press and count again only once the latency arms them.
    knob->movesArmed = 0;
    TakeFocus(knob);
    // A disabled knob still takes focus but is not dragged; a press during a drag keeps the drag
    // already running.
    if (!knob->dragging && knob->enabled) {
        BeginDrag(knob, x, y);
    }
    const MoveLatency latency = KnobLatency(knob);
    // Runs whether or not a drag began, passing whether one is running.
    ArmMovesAfterLatency(knob->window, &latency, knob->dragging);
}

// Button-up and cancel both land here; with no drag running it returns at once, so a repeated call
// does nothing.
void EndDrag(KnobRecord* knob) {
    if (!knob->dragging) {
        return;
    }
    // Cleared first: releasing the capture comes back as WM_CAPTURECHANGED.
    knob->dragging = 0;
    // A knob timer still running is stopped and its handle cleared, so no later tick acts on the
    // ended drag.
    if (knob->timer != 0) {
        KillTimer(knob->window, kKnobTimer);
        knob->timer = 0;
    }
    // Capture is released only while the knob still holds it; a capture another window took is
    // left alone.
    if (GetCapture() == knob->window) {
        ReleaseCapture();
    }
    // Repaints while the drag device context is still held, now with dragging cleared so the
    // normal face is drawn.
    KnobRepaintNow(knob);
    KnobReleaseDragDc(knob);
    // The released value is reported first. A spring-back knob then returns to its default and
    // reports again, even when KnobSetValue ignored a default equal to the current value.
    NotifyValue(&knob->target, knob->id, knob->value.current);
    if (knob->style & kKnobSpringBack) {
        KnobSetValue(knob->window, knob->value.defaultValue);
        NotifyValue(&knob->target, knob->id, knob->value.current);
    }
    const ValueControl control = KnobValueControl(knob);
    HideControlTip();
    ShowControlInPanel(&control);
    NotifyEnd(&knob->target, knob->id);
}

// Double-click sets the default value through the shared gesture path; disabled knobs ignore it.
void OnDoubleClick(KnobRecord* knob) {
    if (!knob->enabled) {
        return;
    }
    const ValueControl control = KnobValueControl(knob);
    SetControlValueAsGesture(&control, knob->value.defaultValue, 1);
}

// Ignored when disabled or dragging. Shift opens the panel; otherwise the menu opens at the click,
// converted from client to screen coordinates.
void OnRightDown(KnobRecord* knob, int x, int y, WPARAM keys) {
    if (!knob->enabled || knob->dragging) {
        return;
    }
    if (keys & MK_SHIFT) {
        KnobOpenPanel(knob);
        return;
    }
    POINT at = {x, y};
    ClientToScreen(knob->window, &at);
    KnobShowMenu(knob, at.x, at.y);
}

// Returns 0 during a drag, leaving the message to default processing. KnobTypedEntry and
// KnobOpenPanel check the enabled state themselves.
int OnMiddleDown(KnobRecord* knob, WPARAM keys) {
    if (knob->dragging) {
        return 0;
    }
    if (keys & MK_SHIFT) {
        KnobOpenPanel(knob);
    } else {
        KnobTypedEntry(knob);
    }
    return 1;
}

// Angular mode: the pointer follows the mouse around the centre.
void MoveAngular(KnobRecord* knob, int x, int y) {
    // Offsets from the pointer centre with y flipped upward, as cos and sin expect. E.g. centre
    // (20,20) and margin 2: the point (32,22) gives dx 10, dy 0.
    const int dx = x - (knob->centreX + knob->margin);
    const int dy = (knob->centreY + knob->margin) - y;
    const RotaryGeometry geometry = {knob->sweep, knob->deadZoneMiddle};
    float angle = 0.0f;
    // When no angle comes back for the point, the move is dropped and lastX and lastY keep their
    // old values.
    if (!PointerAngleAt(&knob->value, &geometry, dx, dy, &angle)) {
        return;
    }
    const ValueControl control = KnobValueControl(knob);
    // Repaint, announcement and tip run only when both the angle and its value changed; shownAngle
    // is updated only then.
    if (angle != knob->shownAngle) {
        const float value = ValueOfAngle(&knob->value, angle);
        if (value != knob->value.current) {
            knob->value.current = value;
            knob->shownAngle = angle;
            KnobRepaintNow(knob);
            AnnounceAccessibleEvent(knob->window, EVENT_OBJECT_VALUECHANGE, 0);
            ShowControlInPanel(&control);
            RefreshControlTip(&control);
        }
    }
    // NotifyStep goes out on every move that found an angle, even one that left the value
    // unchanged.
    NotifyStep(&knob->target, knob->id, knob->value.current);
    knob->lastX = x;
    knob->lastY = y;
}

// Up-and-down and turn-by-right modes: one step per pixel along the main axis.
void MoveRelative(KnobRecord* knob, int x, int y, int32_t mode) {
    // Deltas from the previous move; lastX and lastY advance afterwards, so each pixel counts
    // once.
    const int dx = x - knob->lastX;
    const int dy = y - knob->lastY;
    // The axis with more travel wins, and a tie goes to horizontal, rightward positive.
    // Vertically, up is positive in up-and-down mode and down in turn-by-right. E.g. dx 2, dy -5
    // in up-and-down mode: n = 5.
    int n = dx;
    if (std::abs(dx) < std::abs(dy)) {
        n = mode == kTurnByRight ? dy : -dy;
    }
    const ValueControl control = KnobValueControl(knob);
    // Moves that change nothing (at an end of the range) redraw nothing either.
    if (StepControl(&control, n)) {
        RefreshControlTip(&control);
        ShowControlInPanel(&control);
    }
    knob->lastX = x;
    knob->lastY = y;
}

}  // namespace

// With a nonzero vedoverorMode, every button message goes to the shared step-mode handler and its
// result is returned. Otherwise the result is 1, except for a middle press during a drag.
int KnobOnButton(KnobRecord* knob, UINT message, int x, int y, WPARAM keys) {
    const int stepMode = Settings()->vedoverorMode;
    if (stepMode != 0) {
        const ValueControl control = KnobValueControl(knob);
        const StepRepeat repeat = KnobStepRepeat(knob);
        return RunStepModeButton(&control, &repeat, message, stepMode);
    }
    switch (message) {
        case WM_LBUTTONDOWN:
            OnLeftDown(knob, x, y, keys);
            return 1;
        case WM_LBUTTONUP:
            EndDrag(knob);
            return 1;
        case WM_LBUTTONDBLCLK:
            OnDoubleClick(knob);
            return 1;
        case WM_RBUTTONDOWN:
            OnRightDown(knob, x, y, keys);
            return 1;
        case WM_MBUTTONDOWN:
            return OnMiddleDown(knob, keys);
        default:
            return 1;
    }
}

// Moves count only outside step mode, while dragging, and after the latency armed them.
void KnobOnMouseMove(KnobRecord* knob, int x, int y) {
    if (Settings()->vedoverorMode != 0 || !knob->movesArmed || !knob->dragging) {
        return;
    }
    const int32_t mode = Settings()->rotaryMode;
    if (mode > kTurnByRight) {
        MoveAngular(knob, x, y);
    } else {
        MoveRelative(knob, x, y, mode);
    }
}

// Ends the drag with its usual notifications and spring-back, then stops any running step repeat.
void KnobOnCancel(KnobRecord* knob) {
    EndDrag(knob);
    if (knob->repeatStep != 0) {
        const ValueControl control = KnobValueControl(knob);
        const StepRepeat repeat = KnobStepRepeat(knob);
        EndStepRepeat(&control, &repeat);
    }
}

// Focus is taken before the enabled check, so a disabled knob still gets it. n = -5 * delta / 120:
// one forward notch gives -5, negated to +5 unless in turn-by-right mode; delta 60 truncates to
// -2.
void KnobOnWheel(KnobRecord* knob, int delta) {
    TakeFocus(knob);
    if (!knob->enabled) {
        return;
    }
    int n = -kWheelStepsPerNotch * delta / WHEEL_DELTA;
    if (Settings()->rotaryMode != kTurnByRight) {
        n = -n;
    }
    const ValueControl control = KnobValueControl(knob);
    StepControlOnce(&control, n);
    ShowControlInPanel(&control);
}

// One timer serves two uses. In step mode with a repeat running, each tick repeats the step;
// otherwise a tick is the end of the move latency and arms moves.
void KnobOnTimer(KnobRecord* knob, UINT_PTR id) {
    if (id != kKnobTimer) {
        return;
    }
    if (Settings()->vedoverorMode != 0 && knob->repeatStep != 0) {
        const ValueControl control = KnobValueControl(knob);
        const StepRepeat repeat = KnobStepRepeat(knob);
        StepRepeatTick(&control, &repeat);
        return;
    }
    const MoveLatency latency = KnobLatency(knob);
    ArmMovesNow(knob->window, &latency);
}

// The owner gets the key first, and a key it takes goes no further. Insert opens typed entry
// unless dragging; unlisted keys are ignored.
void KnobOnKeyDown(KnobRecord* knob, WPARAM key, LPARAM flags) {
    if (ForwardKeyToOwner(&knob->target, knob->owner, WM_KEYDOWN, key, flags)) {
        return;
    }
    int steps = 0;
    switch (key) {
        case VK_LEFT:
            steps = -1;
            break;
        case VK_RIGHT:
            steps = 1;
            break;
        case VK_UP:
            steps = kBigKeyStep;
            break;
        case VK_DOWN:
            steps = -kBigKeyStep;
            break;
        case VK_INSERT:
            if (!knob->dragging) {
                KnobTypedEntry(knob);
            }
            return;
        default:
            return;
    }
    // Arrow keys change nothing while dragging, on spring-back knobs or when disabled.
    if (knob->dragging || (knob->style & kKnobSpringBack) || !knob->enabled) {
        return;
    }
    const ValueControl control = KnobValueControl(knob);
    StepControlOnce(&control, steps);
    ShowControlInPanel(&control);
}

// Both entry points refuse disabled knobs and those styled kKnobNoValueEditing, so their callers
// need not check.
void KnobTypedEntry(KnobRecord* knob) {
    if (!knob->enabled || (knob->style & kKnobNoValueEditing)) {
        return;
    }
    const ValueControl control = KnobValueControl(knob);
    RunTypedEntry(&control);
}

void KnobOpenPanel(KnobRecord* knob) {
    if (!knob->enabled || (knob->style & kKnobNoValueEditing)) {
        return;
    }
    const ValueControl control = KnobValueControl(knob);
    OpenControlPanel(&control);
}
