// The rotary knob's window: creation, the owner's commands and the dispatch
// of every message to its handler; see knob.h.
#include "toolkit/controls/knob.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/adjust_panel.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob_internal.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/value_mapping.h"
#include "toolkit/window_classes.h"

#include <windowsx.h>

namespace {

// The window and device context held while a knob is dragged, so repaints during the drag skip
// GetDC; one pair serves all knobs and is null when none is held.
struct DragDc {
    HWND window;
    HDC dc;
};
DragDc g_dragDc;

// The toolkit settings record, where the rotary mode commands store their choice.
ToolkitParams* Settings() {
    return &ToolkitSettingsRecord()->params;
}

LRESULT KnobOnCreate(HWND window, LPARAM createStruct) {
    // AttachRecord copies the creator's record; without one, returning -1 from WM_CREATE makes the
    // window's creation fail.
    auto* knob = AttachRecord<KnobRecord>(window, createStruct);
    if (knob == nullptr) {
        return -1;
    }
    const RotaryGeometry geometry =
        SetUpRotaryMapping(&knob->value, knob->startDegrees, knob->endDegrees);
    knob->window = window;
    knob->x = 0;
    knob->y = 0;
    knob->enabled = 1;
    knob->focused = 0;
    knob->dragging = 0;
    knob->sweep = geometry.sweep;
    knob->deadZoneMiddle = geometry.deadZoneMiddle;
    // The pointer starts at the creator's current value, and referenceAngle keeps that angle.
    knob->shownAngle = AngleOfValue(&knob->value, knob->value.current);
    knob->referenceAngle = knob->shownAngle;
    knob->lastX = 0;
    knob->lastY = 0;
    // Only a round face gets the toolkit's disc mask, sized by faceWidth.
    knob->mask = knob->faceStyle == kKnobRoundFace ? ToolkitDiscMask(knob->faceWidth) : nullptr;
    // More predefined values than the array holds are cut to kMaxPredefinedValues.
    if (knob->predefinedCount > kMaxPredefinedValues) {
        knob->predefinedCount = kMaxPredefinedValues;
    }
    knob->timer = 0;
    knob->movesArmed = 0;
    knob->repeatCount = 0;
    knob->repeatStep = 0;
    knob->moveGuard = 0;
    return 0;
}

void KnobOnDestroy(KnobRecord* knob) {
    // Pop-ups tied to this knob close first, while the record still exists.
    CloseAdjustPanelIfAttached(knob->window);
    DismissValueMenu();
    if (knob->timer != 0) {
        KillTimer(knob->window, kKnobTimer);
    }
    // A drag or a step repeat may be showing the value tip.
    if (knob->dragging || knob->repeatStep != 0) {
        HideControlTip();
    }
    // Gives back the drag DC if this knob holds it, then detaches the record so later messages
    // reach DefWindowProcA.
    KnobReleaseDragDc(knob);
    DetachControlRecord(knob->window);
}

// The owner places the face; the knob moves its window out by the margin.
void KnobOnMove(KnobRecord* knob, int x, int y) {
    // SetWindowPos below sends WM_MOVE again at once, and the guard keeps that nested message from
    // overwriting x and y: the owner places the face at (100, 50) with margin 4, the window goes
    // to (96, 46) and x, y stay (100, 50).
    if (knob->moveGuard) {
        return;
    }
    knob->x = x;
    knob->y = y;
    if (knob->margin > 0) {
        knob->moveGuard = 1;
        SetWindowPos(knob->window, nullptr, x - knob->margin, y - knob->margin, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        knob->moveGuard = 0;
    }
}

void KnobOnPaint(const KnobRecord* knob) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(knob->window, &paint);
    KnobPaint(knob, dc);
    EndPaint(knob->window, &paint);
}

LRESULT KnobOnCommand(KnobRecord* knob, unsigned command, LPARAM lParam) {
    ToolkitParams* settings = Settings();
    switch (command) {
        case kCommandEnable:
        case kCommandDisable:
            SetControlEnabled(knob->window, &knob->enabled, command == kCommandEnable);
            return 0;
        case kCommandGetValue:
            // The float travels in the LRESULT through FloatResult.
            return FloatResult(knob->value.current);
        case kCommandSetValue: {
            // An adjust panel open on this knob is brought up to date with the new value.
            KnobSetValue(knob->window, FloatFromParam(lParam));
            const ValueControl control = KnobValueControl(knob);
            UpdateControlPanelIfAttached(&control);
            return 0;
        }
        case kKnobCommandUpAndDown:
        case kKnobCommandTurnByRight:
        case kKnobCommandAngular:
            // Commands 10, 11 and 12 store rotary modes 0, 1 and 2.
            settings->rotaryMode = static_cast<int32_t>(command - kKnobCommandUpAndDown);
            return 0;
        case kKnobCommandToggleMoves:
            settings->rotaryMove = settings->rotaryMove ? 0 : 1;
            // Only this knob is redrawn; the setting itself lives in the toolkit settings.
            InvalidateRect(knob->window, nullptr, TRUE);
            return 0;
        case kCommandTypedEntry:
            KnobTypedEntry(knob);
            return 0;
        case kCommandAdjustPanel:
            KnobOpenPanel(knob);
            return 0;
        // Any other command goes to the handling shared by value controls.
        default: {
            const ValueControl control = KnobValueControl(knob);
            RunSharedValueCommand(&control, command, 1);
            return 0;
        }
    }
}

// The menu key and Shift+F10 (WM_CONTEXTMENU from the keyboard) open the
// menu where typed entry opens: what a right click offers, for the keyboard.
LRESULT KnobOnContextMenu(KnobRecord* knob, WPARAM wParam, LPARAM lParam) {
    // lParam -1 marks a menu request from the keyboard; a right click's WM_CONTEXTMENU goes to the
    // default handling.
    if (lParam != -1) {
        return DefWindowProcA(knob->window, WM_CONTEXTMENU, wParam, lParam);
    }
    const ValueControl control = KnobValueControl(knob);
    POINT at;
    // Nothing opens when KeyboardMenuPoint gives no point.
    if (KeyboardMenuPoint(&control, knob->dragging, &at)) {
        KnobShowMenu(knob, at.x, at.y);
    }
    return 0;
}

LRESULT KnobOnKeyMessage(KnobRecord* knob, UINT message, WPARAM wParam, LPARAM lParam) {
    // Key downs take the knob's own path; the other key messages go to the shared value-control
    // handling.
    if (message == WM_KEYDOWN) {
        KnobOnKeyDown(knob, wParam, lParam);
        return 0;
    }
    const ValueControl control = KnobValueControl(knob);
    return OnValueControlKeyMessage(&control, message, wParam, lParam);
}

LRESULT CALLBACK KnobProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* knob = RecordOf<KnobRecord>(window);
    // Before WM_CREATE attaches the record and after WM_DESTROY detaches it, every message but
    // WM_CREATE goes to the default procedure.
    if (knob == nullptr) {
        return message == WM_CREATE ? KnobOnCreate(window, lParam)
                                    : DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_DESTROY:
            KnobOnDestroy(knob);
            return 0;
        case WM_MOVE:
            KnobOnMove(knob, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // WM_SETFOCUS sets focused and WM_KILLFOCUS clears it; only gaining the focus is
            // announced.
            SetControlFocused(window, &knob->focused, message == WM_SETFOCUS, 1);
            if (message == WM_SETFOCUS) {
                AnnounceAccessibleEvent(window, EVENT_OBJECT_FOCUS, 0);
            }
            return 0;
        case WM_GETOBJECT:
            return KnobAnswerAccessible(window, wParam, lParam);
        case WM_CONTEXTMENU:
            return KnobOnContextMenu(knob, wParam, lParam);
        case WM_PAINT:
            KnobOnPaint(knob);
            return 0;
        case WM_PRINTCLIENT:
            // WM_PRINTCLIENT passes the target DC in wParam.
            KnobPaint(knob, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return KnobOnKeyMessage(knob, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            // When KnobOnButton reports the button unhandled, the default handling runs.
            if (KnobOnButton(knob, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam)) {
                return 0;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_MOUSEMOVE:
            KnobOnMouseMove(knob, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_CANCELMODE:
            KnobOnCancel(knob);
            return 0;
        case WM_CAPTURECHANGED:
            // lParam names the window that takes the mouse; losing it to any other window cancels
            // the gesture as WM_CANCELMODE does.
            if (reinterpret_cast<HWND>(lParam) != window) {
                KnobOnCancel(knob);
            }
            return 0;
        case WM_MOUSEWHEEL:
            KnobOnWheel(knob, GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_TIMER:
            KnobOnTimer(knob, wParam);
            return 0;
        case WM_COMMAND:
            return KnobOnCommand(knob, LOWORD(wParam), lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// CS_DBLCLKS lets the double-click messages handled above arrive.
const ControlClass kKnobClass = {kRotaryClassName, kControlRedraw | CS_DBLCLKS, KnobProc,
                                 kRotaryClassFailed, 0};

// Builds the view of the knob that the shared value-control code works on: place is the face in
// owner coordinates, entry the pointer centre inside the knob's window, which is offset by the
// margin.
ValueControl KnobValueControl(KnobRecord* knob) {
    ValueControl control = SharedValueControlFields(knob);
    // Typed entry needs the knob enabled and kKnobNoValueEditing clear.
    control.typedEntryAllowed = knob->enabled && !(knob->style & kKnobNoValueEditing);
    control.place = {knob->x, knob->y, knob->x + knob->faceWidth, knob->y + knob->faceHeight};
    control.entry = {knob->margin + knob->centreX, knob->margin + knob->centreY};
    control.stepSign = 1;
    control.setValue = KnobSetValue;
    return control;
}

int KnobSetValue(HWND window, float value) {
    auto* knob = RecordOf<KnobRecord>(window);
    // Without a record, out of range or equal to the current value: returns 0 and changes nothing.
    if (knob == nullptr || !ValueInRange(&knob->value, value) || value == knob->value.current) {
        return 0;
    }
    knob->value.current = value;
    const float angle = AngleOfValue(&knob->value, value);
    // Two values drawn at the same angle skip the repaint, yet the value change is still
    // announced.
    if (angle != knob->shownAngle) {
        knob->shownAngle = angle;
        KnobRepaintNow(knob);
    }
    AnnounceAccessibleEvent(window, EVENT_OBJECT_VALUECHANGE, 0);
    return 1;
}

// Paints at once rather than invalidating, through the held drag DC when this knob holds it.
void KnobRepaintNow(const KnobRecord* knob) {
    if (g_dragDc.window == knob->window) {
        KnobPaint(knob, g_dragDc.dc);
        return;
    }
    HDC dc = GetDC(knob->window);
    // Without a DC the repaint is skipped.
    if (dc != nullptr) {
        KnobPaint(knob, dc);
        ReleaseDC(knob->window, dc);
    }
}

void KnobHoldDragDc(const KnobRecord* knob) {
    // Only one DC is held at a time: one held for another knob is given back first.
    if (g_dragDc.window != nullptr) {
        ReleaseDC(g_dragDc.window, g_dragDc.dc);
        g_dragDc = {};
    }
    HDC dc = GetDC(knob->window);
    // If GetDC fails nothing stays held, and KnobRepaintNow falls back to GetDC.
    if (dc != nullptr) {
        g_dragDc = {knob->window, dc};
    }
}

void KnobReleaseDragDc(const KnobRecord* knob) {
    // Only the holder releases, so another knob's held DC stays held.
    if (g_dragDc.window == knob->window) {
        ReleaseDC(g_dragDc.window, g_dragDc.dc);
        g_dragDc = {};
    }
}
