// Presses, drags and releases of the I2P control's four kinds, and the
// accelerating auto-repeat of a held push button.
#include "toolkit/controls/i2p_gestures.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_accessibility.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_geometry.h"

#include <algorithm>

namespace {

// The value a push button holds while down and sends at the press, on each repeat and at a release
// inside it; EndGesture puts it back to 0.
constexpr float kPressedValue = 1.0f;

// Picks the axis a selector measures along: x with cellWidth when kI2pHorizontal is set, otherwise
// y with cellHeight.
bool Horizontal(const I2pRecord* control) {
    return (control->style & kI2pHorizontal) != 0;
}

// A cell narrower than a pixel (more states than pixels) still divides safely.
int CellSize(const I2pRecord* control) {
    return std::max(1, Horizontal(control) ? control->cellWidth : control->cellHeight);
}

// Keeps a state in 0 to stateCount - 1: with 4 states, 7 becomes 3 and -1 becomes 0, and with 0 or
// 1 states every state becomes 0.
int32_t ClampState(const I2pRecord* control, int32_t state) {
    return std::clamp(state, 0, std::max(0, control->stateCount - 1));
}

// The float value mirrors the state index, so notifications carry 0, 1, 2 and so on; the previous
// state goes to the announcement so it can tell what changed.
void SetState(HWND window, I2pRecord* control, int32_t state) {
    const int32_t previous = control->state;
    control->state = state;
    control->value = static_cast<float>(state);
    I2pAnnounceChange(window, control, previous);
}

// With begin and end notifications the gesture holds the mouse until the
// release; the value goes out at once either way.
void NotifyPressedValue(HWND window, I2pRecord* control) {
    if (control->target.flags & kNotifyGestures) {
        NotifyBegin(&control->target, control->id);
        // The capture sends the release here even when the pointer has left the window.
        control->previousCapture = TakeCapture(window);
        control->pressed = 1;
    }
    NotifyValue(&control->target, control->id, control->value);
}

void PressSelector(HWND window, I2pRecord* control, int x, int y) {
    switch (I2pInputMode()) {
        // Example: horizontal cells 20 wide and a press at x 45 give 45 / 20 = 2; pressing the
        // cell already shown sends nothing and takes no capture.
        case kI2pSetByPosition: {
            const int32_t state =
                ClampState(control, (Horizontal(control) ? x : y) / CellSize(control));
            if (state == control->state) {
                return;
            }
            SetState(window, control, state);
            NotifyPressedValue(window, control);
            return;
        }
        // The press only records where the drag starts, and the state changes in I2pMove; capture
        // and begin are taken here whatever the gesture flag, so EndGesture's end notification
        // follows a begin.
        case kI2pGrabAndMove:
            control->anchor = Horizontal(control) ? x : y;
            control->previousCapture = TakeCapture(window);
            control->pressed = 1;
            NotifyBegin(&control->target, control->id);
            return;
        // Cycles through the states: with 3 states, state 2 gives 3, which wraps to 0; with 0 or 1
        // states every press gives 0.
        default: {
            const int32_t next = control->state + 1;
            SetState(window, control, next >= control->stateCount ? 0 : next);
            NotifyPressedValue(window, control);
            return;
        }
    }
}

// A non-repeating button sends its value only at a release inside it (EndGesture); a repeating one
// sends it here and then from its timer.
void PressPushButton(HWND window, I2pRecord* control) {
    control->value = kPressedValue;
    control->pressed = 1;
    control->previousCapture = TakeCapture(window);
    NotifyBegin(&control->target, control->id, kPressedValue);
    if (control->style & kI2pRepeat) {
        control->repeatPaused = 0;
        control->repeatCount = 0;
        // Ticks every 30 ms; SetTimer returns 0 on failure, which leaves timer 0 and makes
        // I2pStopRepeat do nothing.
        control->timer = SetTimer(window, kI2pRepeatTimer, kI2pRepeatPeriod, nullptr);
        NotifyValue(&control->target, control->id, kPressedValue);
    }
}

// A cancelled gesture neither takes the focus back from whoever took the
// mouse nor sends a push button's value.
void EndGesture(HWND window, I2pRecord* control, bool cancelled, bool inside) {
    const uint32_t kind = I2pKind(control);
    // The focus is set while the capture is still held, before ReturnCapture below.
    if (kind == kI2pPushButton && !cancelled) {
        SetFocus(window);
    }
    // Cleared before the capture goes, which tells this window it lost it.
    control->pressed = 0;
    ReturnCapture(window, control->previousCapture);
    control->previousCapture = nullptr;
    if (kind == kI2pPushButton) {
        // A repeating button already sent its values while held, so its release only stops the
        // timer.
        if (control->style & kI2pRepeat) {
            I2pStopRepeat(window, control);
        } else if (!cancelled && inside) {
            NotifyValue(&control->target, control->id, kPressedValue);
        }
        // Back to 0 so the off picture shows after the redraw below.
        control->value = 0.0f;
    }
    NotifyEnd(&control->target, control->id);
    // Does nothing when no timer runs, as for every kind but a repeating push button.
    I2pStopRepeat(window, control);
    InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

// The mask 0xB100 covers the four kind bits; a style with two of them, such as 0x3000, is no kind,
// and I2pPress then only redraws.
uint32_t I2pKind(const I2pRecord* control) {
    const uint32_t kind = control->style & kI2pKindMask;
    switch (kind) {
        case kI2pSelector:
        case kI2pPushButton:
        case kI2pSwitch:
        case kI2pSetButton:
            return kind;
        default:
            return 0;
    }
}

// Read at each call, so a command that changes the setting takes effect at the next press or move.
int32_t I2pInputMode() {
    const int32_t mode = ToolkitSettingsRecord()->params.inputMode;
    return mode == kI2pSetByPosition || mode == kI2pGrabAndMove ? mode : kI2pSequential;
}

void I2pPress(HWND window, I2pRecord* control, int x, int y) {
    // A second press while one is held, such as Space during a mouse drag, is ignored until the
    // release.
    if (!control->enabled || control->pressed) {
        return;
    }
    if (GetFocus() != window) {
        SetFocus(window);
    }
    switch (I2pKind(control)) {
        case kI2pSelector:
            PressSelector(window, control, x, y);
            break;
        case kI2pPushButton:
            PressPushButton(window, control);
            break;
        case kI2pSwitch:
            // The switch flips between 0 and 1 and leaves state as it was, so the previous state
            // passed equals the current one.
            control->value = control->value == 0.0f ? 1.0f : 0.0f;
            I2pAnnounceChange(window, control, control->state);
            NotifyPressedValue(window, control);
            break;
        case kI2pSetButton:
            // A set button only turns on: pressing it while on returns before any notification or
            // redraw.
            if (control->value != 0.0f) {
                return;
            }
            control->value = 1.0f;
            I2pAnnounceChange(window, control, control->state);
            NotifyPressedValue(window, control);
            break;
        default:
            break;
    }
    InvalidateRect(window, nullptr, FALSE);
}

void I2pMove(HWND window, I2pRecord* control, int x, int y) {
    if (!control->enabled || !control->pressed) {
        return;
    }
    const uint32_t kind = I2pKind(control);
    // Truncating division moves the state by whole cells: cells 10 high, anchor 50 and pointer at
    // 73 give +2 and the anchor moves to 73; at 57 the quotient is 0 and the anchor stays, so
    // small moves add up.
    if (kind == kI2pSelector && I2pInputMode() == kI2pGrabAndMove) {
        const int at = Horizontal(control) ? x : y;
        const int32_t state =
            ClampState(control, control->state + (at - control->anchor) / CellSize(control));
        if (state != control->state) {
            control->anchor = at;
            SetState(window, control, state);
            InvalidateRect(window, nullptr, FALSE);
            // Only the value goes out here; begin went out at the press and end goes out at the
            // release.
            NotifyValue(&control->target, control->id, control->value);
        }
    } else if (kind == kI2pPushButton) {
        // Outside the window the ticks skip and the count stands still, so the acceleration
        // resumes where it paused.
        control->repeatPaused = PointInClient(window, x, y) ? 0 : 1;
    }
}

void I2pRelease(HWND window, I2pRecord* control, int x, int y) {
    // Whether the release point is inside decides if a non-repeating push button sends its value.
    if (control->enabled && control->pressed) {
        EndGesture(window, control, false, PointInClient(window, x, y) != 0);
    }
}

void I2pCancel(HWND window, I2pRecord* control) {
    // Ignores enabled, so a control disabled during a gesture still gives back its capture and
    // timer.
    if (control->pressed) {
        EndGesture(window, control, true, false);
    }
}

int I2pRepeatTickNotifies(int32_t count) {
    // With 30 ms ticks: counts 0 to 4 are silent, then 8, 12, 16 and 20 notify (every 120 ms), 22
    // to 40 every 60 ms, and from 41 every tick.
    if (count <= 4) {
        return 0;
    }
    if (count <= 20) {
        return count % 4 == 0;
    }
    if (count <= 40) {
        return count % 2 == 0;
    }
    return 1;
}

void I2pRepeatTick(I2pRecord* control) {
    // A paused tick neither notifies nor advances repeatCount.
    if (control->repeatPaused) {
        return;
    }
    // kI2pConstantRate notifies on every unpaused tick and skips the acceleration.
    if ((control->style & kI2pConstantRate) || I2pRepeatTickNotifies(control->repeatCount)) {
        NotifyValue(&control->target, control->id, kPressedValue);
    }
    ++control->repeatCount;
}

void I2pStopRepeat(HWND window, I2pRecord* control) {
    if (control->timer != 0) {
        KillTimer(window, control->timer);
        control->timer = 0;
        // A tick that still arrives after the stop finds the repeat paused and sends nothing.
        control->repeatPaused = 1;
    }
}
