// The I2P control: push buttons, switches, set buttons and multi-state
// selectors in one window class. This file holds the window procedure, the
// owner's commands, keys, the selector's context menu and the painting; what
// the mouse does to each kind is in i2p_gestures.cpp.
#include "toolkit/controls/i2p_control.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_accessibility.h"
#include "toolkit/controls/i2p_gestures.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

#include <windowsx.h>

#include <cmath>

namespace {

// Arguments to ToolkitBitmap and ToolkitIcon for the two faces and the menu's icons.
constexpr uint16_t kOffBitmap = 0;  // resource 1500
constexpr uint16_t kOnBitmap = 1;   // resource 1501
constexpr uint16_t kExitIcon = 12;
constexpr uint16_t kSequentialIcon = 17;
constexpr uint16_t kSetByPositionIcon = 18;
constexpr uint16_t kGrabAndMoveIcon = 19;
// This is separate from the constant of the same name in i2p_accessibility.cpp; both mean the
// point (1, 1).
constexpr int kKeyPoint = 1;  // Enter and Space press and release at (1, 1)

bool Selecting(const I2pRecord* control) {
    // A stateCount of 0 or 1 means there is no choice of states, so the menu and the arrow keys
    // stay off.
    return control->stateCount > 1;
}

// ---- Creation and destruction ------------------------------------------------

LRESULT I2pOnCreate(HWND window, LPARAM createStruct) {
    // The creator's record is copied here. Every field set below is runtime state and is reset
    // whatever the creator passed.
    auto* control = AttachRecord<I2pRecord>(window, createStruct);
    if (control == nullptr) {
        return -1;
    }
    control->enabled = 1;
    control->focused = 0;
    control->value = 0.0f;
    control->pressed = 0;
    control->previousCapture = nullptr;
    control->repeatCount = 0;
    control->timer = 0;
    control->repeatPaused = 0;
    control->state = 0;
    control->anchor = 0;
    // The off bitmap sets the size, and the window is resized to match, only when both sizes are
    // missing; a creator that gives just one size keeps its own values.
    if (control->width <= 0 && control->height <= 0) {
        BitmapSize(control->offBitmap, &control->width, &control->height);
        SetWindowPos(window, nullptr, 0, 0, control->width, control->height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (control->stateCount > 0) {
        // Integer division: a width of 100 with 3 states gives cells of 33 pixels and leaves 1
        // pixel past the last cell. With no states, the creator's cell sizes are kept.
        control->cellWidth = control->width / control->stateCount;
        control->cellHeight = control->height / control->stateCount;
    }
    // Only a round face gets a mask, a disc as wide as the window. When no mask is made, DrawFace
    // draws the picture unmasked.
    control->mask = control->faceStyle == kI2pRoundFace ? ToolkitDiscMask(control->width) : nullptr;
    return 0;
}

void I2pOnDestroy(HWND window, I2pRecord* control) {
    // The repeat timer stops, and a held press gives the mouse back, before the record goes, since
    // both steps read it.
    I2pStopRepeat(window, control);
    if (control->pressed) {
        control->pressed = 0;
        ReturnCapture(window, control->previousCapture);
    }
    // No menu of a destroyed control stays open; after the toolkit's end there
    // is none, and a reset would only make a shared menu nobody frees.
    if (ToolkitRunning()) {
        MenuReset();
    }
    // The record is freed last, after every step above that reads it.
    DetachControlRecord(window);
}

// ---- Commands ----------------------------------------------------------------

// Rounded, folded into the control's range, stored without notifying.
void I2pSetValue(HWND window, I2pRecord* control, float requested) {
    // Worked cases: NaN becomes 0, and so does a negative value. A control without states holds
    // only 0 or 1, so 7 becomes 1. A three-state selector asked for 5 falls back to 0, and a
    // one-state control always ends at 0.
    double value = std::isnan(requested) ? 0.0 : RoundHalfDown(requested);
    if (value < 0.0) {
        value = 0.0;
    }
    if (control->stateCount < 1) {
        value = value != 0.0 ? 1.0 : 0.0;
    } else if (value >= control->stateCount) {
        value = 0.0;
    }
    // An unchanged value returns before the repaint and the announcement. The owner is never
    // notified from here.
    if (static_cast<float>(value) == control->value) {
        return;
    }
    const int32_t previous = control->state;
    control->value = static_cast<float>(value);
    // The state follows the value only for controls that have states.
    if (control->stateCount > 0) {
        control->state = static_cast<int32_t>(value);
    }
    InvalidateRect(window, nullptr, FALSE);
    I2pAnnounceChange(window, control, previous);
}

LRESULT I2pOnCommand(HWND window, I2pRecord* control, WPARAM wParam, LPARAM lParam) {
    // Only the low word picks the command; lParam is read only for kCommandSetValue.
    const uint16_t command = LOWORD(wParam);
    switch (command) {
        case kCommandEnable:
            SetControlEnabled(window, &control->enabled, 1);
            return 0;
        case kCommandDisable:
            // A held press would otherwise keep the mouse while the control
            // ignores the release.
            I2pCancel(window, control);
            SetControlEnabled(window, &control->enabled, 0);
            return 0;
        case kCommandGetValue:
            // Returns the float's bit pattern, which FloatFromParam turns back into the value.
            return FloatResult(control->value);
        case kCommandSetValue:
            I2pSetValue(window, control, FloatFromParam(lParam));
            return 0;
        case kI2pCommandSequential:
        case kI2pCommandSetByPosition:
        case kI2pCommandGrabAndMove:
            // The mode is the command's offset from kI2pCommandSequential and is kept in the
            // shared settings record. I2pOpenMenu adds the offset back to tick the current item.
            ToolkitSettingsRecord()->params.inputMode = command - kI2pCommandSequential;
            return 0;
        default:
            // Unknown commands are ignored and return 0.
            return 0;
    }
}

// ---- Context menu ------------------------------------------------------------

void I2pOpenMenu(HWND window, int x, int y) {
    // MenuReset gives the menu to fill; when it returns null, no menu opens.
    PopupMenu* menu = MenuReset();
    if (menu == nullptr) {
        return;
    }
    MenuAdd(menu, kMenuHeader, 0, "Mouse Control mode", nullptr, nullptr, 0);
    // The items carry the mode command ids that I2pOnCommand turns into the input mode.
    MenuAdd(menu, kMenuItem, kI2pCommandSequential, "Sequential moves", nullptr,
            ToolkitIcon(kSequentialIcon), 0);
    MenuAdd(menu, kMenuItem, kI2pCommandSetByPosition, "Set By Position", nullptr,
            ToolkitIcon(kSetByPositionIcon), 0);
    MenuAdd(menu, kMenuItem, kI2pCommandGrabAndMove, "Grap and Move", nullptr,
            ToolkitIcon(kGrabAndMoveIcon), 0);
    MenuAdd(menu, kMenuExit, 0, "Exit Menu", nullptr, ToolkitIcon(kExitIcon), 0);
    const int32_t mode = ToolkitSettingsRecord()->params.inputMode;
    MenuCheck(menu, kI2pCommandSequential + mode, 1);
    POINT point = {x, y};
    // The menu is placed in screen coordinates, so the click's client point is converted first.
    ClientToScreen(window, &point);
    MenuShow(window, kMenuPostChoice, point.x, point.y, menu);
}

void I2pOnRightButtonDown(HWND window, I2pRecord* control, int x, int y) {
    // The menu opens only when vedoverorMode is 0, on an enabled control with more than one state.
    // The test is on the state count, not on the kind.
    if (ToolkitSettingsRecord()->params.vedoverorMode != 0 || !control->enabled ||
        !Selecting(control)) {
        return;
    }
    I2pOpenMenu(window, x, y);
}

// ---- Keys --------------------------------------------------------------------

bool IsPressKey(WPARAM key) {
    return key == VK_RETURN || key == VK_SPACE;
}

// A selector's neighbouring state for an arrow key (up or left: the one
// before), or -1 for any other key. The mouse modes leave the keyboard
// without a way to every state; the arrows reach them all.
int32_t StateForArrow(const I2pRecord* control, WPARAM key) {
    // Only selectors with more than one state take the arrows; for other controls, I2pOnKey lets
    // arrows do nothing.
    if (I2pKind(control) != kI2pSelector || !Selecting(control)) {
        return -1;
    }
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            // The ends clamp: at the first state, Up returns the current state, which
            // I2pSelectState then ignores. Down at the last state works the same way.
            return control->state > 0 ? control->state - 1 : 0;
        case VK_DOWN:
        case VK_RIGHT:
            return control->state + 1 < control->stateCount ? control->state + 1 : control->state;
        default:
            return -1;
    }
}

LRESULT I2pOnKey(HWND window, I2pRecord* control, UINT message, WPARAM key, LPARAM lParam) {
    // Forwarding comes first, so with kNotifyForwardKeys the control never acts on a key itself,
    // and without it Tab and Escape still go to the owner.
    if (ForwardKeyToOwner(&control->target, control->owner, message, key, lParam)) {
        return 0;
    }
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR) {
        // System keys get default processing instead of being consumed like the remaining keys.
        return DefWindowProcA(window, message, key, lParam);
    }
    // StateForArrow is called twice, once to test the key and once to get the state; an arrow that
    // reaches the current state does nothing.
    if (message == WM_KEYDOWN && StateForArrow(control, key) >= 0) {
        I2pSelectState(window, control, StateForArrow(control, key));
    } else if (message == WM_KEYDOWN && IsPressKey(key)) {
        // Key-down presses and key-up releases at (1, 1), as a mouse press there would. WM_CHAR
        // and all other keys are consumed with no effect.
        I2pPress(window, control, kKeyPoint, kKeyPoint);
    } else if (message == WM_KEYUP && IsPressKey(key)) {
        I2pRelease(window, control, kKeyPoint, kKeyPoint);
    }
    return 0;
}

// ---- Painting ----------------------------------------------------------------

void DrawFace(HDC dc, const I2pRecord* control, HBITMAP picture) {
    // The mask is used only for a round face that got one at creation.
    if (control->faceStyle == kI2pRoundFace && control->mask != nullptr) {
        MaskedBlit(dc, picture, control->mask, 0, 0, control->width, control->height);
    } else {
        DrawBitmap(dc, picture, 0, 0, control->width, control->height);
    }
}

void PaintI2p(HDC dc, const I2pRecord* control) {
    // Order of choice: the disabled picture when the control is disabled and has one, then the
    // current state's picture, then the on or off face by value.
    if (!control->enabled && control->disabledBitmap != nullptr) {
        DrawFace(dc, control, control->disabledBitmap);
    } else if (control->statePictures != nullptr && control->stateCount > 0 &&
               control->state >= 0 && control->state < control->stateCount) {
        BlitBitmap(dc, 0, 0, control->statePictures[control->state]);
    } else {
        DrawFace(dc, control, control->value != 0.0f ? control->onBitmap : control->offBitmap);
    }
    // A disabled control without its own picture is crossed out. An enabled, focused control gets
    // the corner mark unless its style hides it.
    if (!control->enabled) {
        if (control->disabledBitmap == nullptr) {
            DrawCrossGlyph(dc, 0, 0, control->width, control->height);
        }
    } else if (control->focused && !(control->style & kI2pNoFocusMark)) {
        DrawCornerMark(dc, 0, 0);
    }
}

void I2pOnPaint(HWND window, const I2pRecord* control) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintI2p(dc, control);
    EndPaint(window, &paint);
}

// Drawing into a DC the caller gives (WM_PRINTCLIENT), as WM_PAINT would.
void I2pOnPrintClient(HWND window, const I2pRecord* control, HDC dc, LPARAM flags) {
    // The parent's background goes in only when the caller asks for an erase and the face is
    // round; otherwise only the face is drawn.
    if ((flags & PRF_ERASEBKGND) && control->faceStyle == kI2pRoundFace) {
        EraseWithParentBackground(window, dc);
    }
    PaintI2p(dc, control);
}

// ---- Window procedure --------------------------------------------------------

LRESULT CALLBACK I2pProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is handled before the record lookup, since the record is made there.
    if (message == WM_CREATE) {
        return I2pOnCreate(window, lParam);
    }
    auto* control = RecordOf<I2pRecord>(window);
    // There is no record before WM_CREATE, after WM_DESTROY's detach or when creation failed;
    // those messages get default processing only.
    if (control == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // These are computed for every message, but only the mouse messages use them.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_DESTROY:
            I2pOnDestroy(window, control);
            return 0;
        case WM_PAINT:
            I2pOnPaint(window, control);
            return 0;
        case WM_PRINTCLIENT:
            I2pOnPrintClient(window, control, reinterpret_cast<HDC>(wParam), lParam);
            return 0;
        case WM_ERASEBKGND:
            // A round face shows the owner's picture around its disc; other
            // faces cover the whole window.
            if (control->faceStyle == kI2pRoundFace) {
                EraseWithParentBackground(window, reinterpret_cast<HDC>(wParam));
            }
            // Returning 1 reports the background as erased, so the default erase never runs before
            // WM_PAINT.
            return 1;
        case WM_COMMAND:
            return I2pOnCommand(window, control, wParam, lParam);
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focus mark needs a repaint only when the style shows it.
            SetControlFocused(window, &control->focused, message == WM_SETFOCUS,
                              !(control->style & kI2pNoFocusMark));
            if (message == WM_SETFOCUS) {
                I2pAnnounceFocus(window, control);
            }
            return 0;
        case WM_GETOBJECT:
            return I2pAnswerAccessible(window, wParam, lParam);
        case kAccessibleActionMessage:
            I2pDoAccessibleAction(window, control, static_cast<int>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            I2pPress(window, control, x, y);
            return 0;
        case WM_MOUSEMOVE:
            I2pMove(window, control, x, y);
            return 0;
        case WM_LBUTTONUP:
            I2pRelease(window, control, x, y);
            return 0;
        case WM_CANCELMODE:
            I2pCancel(window, control);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the mouse in the middle of a press.
            if (reinterpret_cast<HWND>(lParam) != window) {
                I2pCancel(window, control);
            }
            return 0;
        case WM_RBUTTONDOWN:
            I2pOnRightButtonDown(window, control, x, y);
            return 0;
        case WM_TIMER:
            // Only the repeat timer's ticks are handled; other timer ids are dropped.
            if (wParam == kI2pRepeatTimer) {
                I2pRepeatTick(control);
            }
            return 0;
        // Without DLGC_WANTALLKEYS, a dialog would keep Enter, Tab and the arrows for itself; with
        // it, they all reach I2pOnKey.
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;  // Enter and Space press it, Tab goes to the owner
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return I2pOnKey(window, control, message, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// Without CS_DBLCLKS, a quick second click arrives as another WM_LBUTTONDOWN and presses the
// control again.
const ControlClass kI2pClass = {kI2pClassName, kControlRedraw, I2pProc, kI2pClassFailed, 0};

HWND CreateSwitch(HWND parent, int id, int x, int y, uint32_t flags) {
    // The record is zeroed, so stateCount 0 makes a two-valued control, and the zero width and
    // height make I2pOnCreate take the size from the off bitmap. The record lives on the stack,
    // and the window copies it during CreateWindowExA.
    I2pRecord record = {};
    record.owner = parent;
    record.x = x;
    record.y = y;
    record.id = static_cast<uint16_t>(id);
    record.offBitmap = ToolkitBitmap(kOffBitmap);
    record.onBitmap = ToolkitBitmap(kOnBitmap);
    record.style = kI2pSwitch;
    // The kind defaults to a switch. The push and set flags override it in that order, so when
    // both are given the set button wins.
    if (flags & kI2pPushButton) {
        record.style = kI2pPushButton;
    }
    if (flags & kI2pSetButton) {
        record.style = kI2pSetButton;
    }
    record.target.window = parent;
    // Only the gesture bit of `flags` reaches the notifications, so there are no every-step
    // notifications and no key forwarding.
    record.target.flags = flags & kNotifyGestures;
    int width = 0, height = 0;
    BitmapSize(record.offBitmap, &width, &height);
    HWND control = CreateWindowExA(
        0, kI2pClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, width, height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ToolkitInstance(), &record);
    if (control != nullptr) {
        // The control is shown and painted at once; a failed creation returns null.
        ShowWindow(control, SW_SHOW);
        UpdateWindow(control);
    }
    return control;
}
