// The I2P control as a screen reader meets it: a push button, a check button
// (switch, set button) or a selector whose states are radio buttons, named
// by the window text, with its state; the default action does what a press
// with Enter or Space does.
#include "toolkit/controls/i2p_accessibility.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_gestures.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>

namespace {

// Default-action names given to a screen reader; each names what a press would do to the control
// in its current state.
constexpr char kPressAction[] = "Press";
constexpr char kCheckAction[] = "Check";
constexpr char kUncheckAction[] = "Uncheck";
constexpr char kSelectAction[] = "Select";
constexpr int kKeyPoint = 1;  // where Enter and Space press

bool HasStateParts(const I2pRecord* control) {
    // Only a selector with more than one state exposes its states as parts. Every other control,
    // including a one-state selector, is a single part.
    return I2pKind(control) == kI2pSelector && control->stateCount > 1;
}

// Line `line` of the window text (0: the name; 1 and on: a selector's state
// names); empty when the text has no such line.
void TextLine(HWND window, int line, char (&out)[kAccessibleTextSize]) {
    char text[kAccessibleTextSize * 4] = "";
    GetWindowTextA(window, text, sizeof(text));
    const char* start = text;
    for (int i = 0; i < line && start != nullptr; ++i) {
        start = std::strchr(start, '\n');
        start = start != nullptr ? start + 1 : nullptr;
    }
    out[0] = '\0';
    if (start == nullptr) {
        return;
    }
    // A line ends at CR or LF, so CRLF text works. The line is cut to the buffer's size less one
    // byte for the terminator.
    size_t length = std::strcspn(start, "\r\n");
    if (length >= sizeof(out)) {
        length = sizeof(out) - 1;
    }
    std::memcpy(out, start, length);
    out[length] = '\0';
}

void CopyAction(AccessiblePart* out, const char* action) {
    // snprintf truncates a long name and always terminates the buffer.
    std::snprintf(out->defaultAction, sizeof(out->defaultAction), "%s", action);
}

void DescribeControl(HWND window, const I2pRecord* control, AccessiblePart* out) {
    TextLine(window, 0, out->name);
    out->state = STATE_SYSTEM_FOCUSABLE;
    switch (I2pKind(control)) {
        case kI2pPushButton:
            out->role = ROLE_SYSTEM_PUSHBUTTON;
            if (control->pressed) {
                out->state |= STATE_SYSTEM_PRESSED;
            }
            CopyAction(out, kPressAction);
            break;
        case kI2pSwitch:
            out->role = ROLE_SYSTEM_CHECKBUTTON;
            // The action names what a press would do, so a checked switch offers Uncheck.
            CopyAction(out, control->value != 0.0f ? kUncheckAction : kCheckAction);
            break;
        case kI2pSetButton:
            // Once set, only its owner clears it: a press does nothing.
            out->role = ROLE_SYSTEM_CHECKBUTTON;
            // A set button that is already set gets no action name; the field keeps whatever it
            // held.
            if (control->value == 0.0f) {
                CopyAction(out, kCheckAction);
            }
            break;
        case kI2pSelector:
            out->role = ROLE_SYSTEM_GROUPING;
            out->state = 0;  // its states take the focus
            break;
        default:
            out->role = ROLE_SYSTEM_GRAPHIC;  // presses do nothing
            out->state = 0;
            break;
    }
    // Switches and set buttons are both marked checked while the value is nonzero.
    if (out->role == ROLE_SYSTEM_CHECKBUTTON && control->value != 0.0f) {
        out->state |= STATE_SYSTEM_CHECKED;
    }
}

RECT StateCell(const I2pRecord* control, int32_t state) {
    // Cells are equal slices along one axis. With cellWidth 20, a horizontal control's state 2
    // spans x 40 to 60 over the full height. A vertical control slices its height the same way.
    if (control->style & kI2pHorizontal) {
        return RECT{state * control->cellWidth, 0, (state + 1) * control->cellWidth,
                    control->height};
    }
    return RECT{0, state * control->cellHeight, control->width, (state + 1) * control->cellHeight};
}

void DescribeState(HWND window, const I2pRecord* control, int32_t state, AccessiblePart* out) {
    out->role = ROLE_SYSTEM_RADIOBUTTON;
    out->state = STATE_SYSTEM_FOCUSABLE;
    if (state == control->state) {
        out->state |= STATE_SYSTEM_CHECKED;
    }
    out->rect = StateCell(control, state);
    TextLine(window, state + 1, out->name);
    // A state without a name line is named by its one-based number, so state 0 becomes "1".
    if (out->name[0] == '\0') {
        std::snprintf(out->name, sizeof(out->name), "%d", static_cast<int>(state + 1));
    }
    CopyAction(out, kSelectAction);
}

// --- The model -----------------------------------------------------------------

int ModelPartCount(HWND window) {
    const I2pRecord* control = RecordOf<I2pRecord>(window);
    return control != nullptr && HasStateParts(control) ? control->stateCount : 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    const I2pRecord* control = RecordOf<I2pRecord>(window);
    // Valid parts run from 0 to the part count. A three-state selector has parts 0 to 3: part 0 is
    // the control and part 2 is its state 1. Other controls have only part 0.
    if (control == nullptr || part < 0 || part > ModelPartCount(window)) {
        return 0;
    }
    if (part == 0) {
        DescribeControl(window, control, out);
    } else {
        DescribeState(window, control, part - 1, out);
    }
    // When the control is disabled, whichever part is described, the control or one of its states,
    // is marked unavailable.
    if (!control->enabled) {
        out->state |= STATE_SYSTEM_UNAVAILABLE;
    }
    return 1;
}

int ModelDoDefaultAction(HWND window, int part) {
    // The action is handed to PostAccessibleAction. I2pProc carries it out through
    // I2pDoAccessibleAction when kAccessibleActionMessage arrives with the part in wParam.
    return PostAccessibleAction(window, part);
}

int FocusedPart(const I2pRecord* control) {
    // A selector's focus sits on the part for its current state, one above the state number: state
    // 2 is part 3.
    return HasStateParts(control) ? control->state + 1 : 0;
}

int ModelFocusedPart(HWND window) {
    const I2pRecord* control = RecordOf<I2pRecord>(window);
    // Returns -1 when the window has no record.
    return control != nullptr ? FocusedPart(control) : -1;
}

const AccessibleModel kI2pModel = {ModelPartCount, ModelDescribe, ModelDoDefaultAction, nullptr,
                                   ModelFocusedPart};

}  // namespace

LRESULT I2pAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kI2pModel);
}

void I2pDoAccessibleAction(HWND window, I2pRecord* control, int part) {
    // Parts above 0 choose a state; parts out of range do nothing.
    if (part > 0) {
        if (HasStateParts(control) && part <= control->stateCount) {
            I2pSelectState(window, control, part - 1);
        }
        return;
    }
    // Part 0 of a selector has no action of its own, and a press already held is not interrupted.
    if (HasStateParts(control) || control->pressed) {
        return;
    }
    // A press and release in a row, the same path Enter or Space takes.
    I2pPress(window, control, kKeyPoint, kKeyPoint);
    I2pRelease(window, control, kKeyPoint, kKeyPoint);
}

void I2pSelectState(HWND window, I2pRecord* control, int32_t state) {
    // Nothing happens while the control is disabled or mid-press, or when the state is out of
    // range or already chosen, so an unchanged state sends no notification.
    if (!control->enabled || control->pressed || state < 0 || state >= control->stateCount ||
        state == control->state) {
        return;
    }
    // Focus is taken before the state changes, so the WM_SETFOCUS handler announces focus on the
    // old state part. I2pAnnounceChange then moves the focus to the new one.
    if (GetFocus() != window) {
        SetFocus(window);
    }
    const int32_t previous = control->state;
    control->state = state;
    control->value = static_cast<float>(state);
    InvalidateRect(window, nullptr, FALSE);
    I2pAnnounceChange(window, control, previous);
    // A chosen state counts as a whole gesture: begin, value and end, with the new state's index
    // as the value.
    NotifyAsGesture(&control->target, control->id, control->value);
}

void I2pAnnounceChange(HWND window, const I2pRecord* control, int32_t previousState) {
    // Kinds without state parts announce one state change on the window itself.
    if (!HasStateParts(control)) {
        AnnounceAccessibleEvent(window, EVENT_OBJECT_STATECHANGE, 0);
        return;
    }
    if (previousState == control->state) {
        return;
    }
    // The old state's part is announced only when it was a real state. Worked case: moving from
    // state 1 to state 2 announces parts 2 and 3, then focus on part 3 if the control has the
    // focus.
    if (previousState >= 0 && previousState < control->stateCount) {
        AnnounceAccessibleEvent(window, EVENT_OBJECT_STATECHANGE, previousState + 1);
    }
    AnnounceAccessibleEvent(window, EVENT_OBJECT_STATECHANGE, control->state + 1);
    if (GetFocus() == window) {
        AnnounceAccessibleEvent(window, EVENT_OBJECT_FOCUS, control->state + 1);
    }
}

void I2pAnnounceFocus(HWND window, const I2pRecord* control) {
    AnnounceAccessibleEvent(window, EVENT_OBJECT_FOCUS, FocusedPart(control));
}
