// Helpers every control shares; see control_record.h.
#include "toolkit/controls/control_record.h"

#include "toolkit/system.h"

#include <cstdlib>
#include <cstring>

// calloc zeroes the block, so a control created without lpCreateParams starts from an all-zero
// record. When allocation fails, nothing is attached to the window.
void* AttachControlRecord(HWND window, LPARAM createStruct, size_t size) {
    void* record = std::calloc(1, size);
    if (record == nullptr) {
        return nullptr;
    }
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    // Exactly `size` bytes are copied, so the creator's block must be at least as large as the
    // record. The window keeps its own copy, so the creator's block need only live until
    // CreateWindowExA returns.
    if (create != nullptr && create->lpCreateParams != nullptr) {
        std::memcpy(record, create->lpCreateParams, size);
    }
    SetControlRecord(window, record);
    return record;
}

void DetachControlRecord(HWND window) {
    void* record = ControlRecord(window);
    // The extra bytes are cleared before the free, so a message that arrives after WM_DESTROY
    // reads null rather than freed memory.
    SetControlRecord(window, nullptr);
    std::free(record);
}

// The float's bits go in the low 32 bits, zero-extended, so 1.0f comes back as 0x3F800000 on both
// 32- and 64-bit builds. memcpy copies the bits without reading the float through an integer
// pointer.
LRESULT FloatResult(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return static_cast<LRESULT>(bits);
}

// Only the low 32 bits of the parameter are read; whatever the upper half of a 64-bit LPARAM holds
// is ignored.
float FloatFromParam(LPARAM bits) {
    const auto pattern = static_cast<uint32_t>(bits);
    float value;
    std::memcpy(&value, &pattern, sizeof(value));
    return value;
}

LPARAM FloatParam(float value) {
    return static_cast<LPARAM>(FloatResult(value));
}

void SetControlEnabled(HWND window, int32_t* enabled, int on) {
    // Any nonzero `on` is stored as 1, so passing 5 and then 1 repaints once, not twice. The erase
    // flag is FALSE, so the background is not erased before the repaint.
    const int32_t wanted = on ? 1 : 0;
    if (*enabled != wanted) {
        *enabled = wanted;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void SetControlFocused(HWND window, int32_t* focused, int on, int repaint) {
    *focused = on ? 1 : 0;
    if (repaint) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

LRESULT TakeFocusOnMouseActivate(HWND window) {
    // MA_ACTIVATE activates the window and lets the click through, so the click that gives the
    // focus also reaches WM_LBUTTONDOWN.
    if (GetFocus() != window) {
        SetFocus(window);
    }
    return MA_ACTIVATE;
}

void EraseWithParentBackground(HWND window, HDC dc) {
    // A window without a parent has no background to borrow and is left unerased.
    HWND parent = GetParent(window);
    if (parent == nullptr) {
        return;
    }
    POINT origin = {0, 0};
    // Worked case: a control at (30, 40) in its parent's client area sets the viewport origin to
    // (-30, -40). The pixel the parent paints at its own (30, 40) then lands on the control's (0,
    // 0). The previous origin is restored afterwards, so the caller's later drawing is not
    // shifted.
    MapWindowPoints(window, parent, &origin, 1);
    POINT previous;
    SetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

// SetCapture returns the window that held the capture before, or null; callers keep it for
// ReturnCapture.
HWND TakeCapture(HWND window) {
    return SetCapture(window);
}

void ReturnCapture(HWND window, HWND previous) {
    // The capture is released only while this window still holds it, so a capture another window
    // has taken since is left alone.
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    // The earlier holder gets the capture back only if it still exists and is not this window
    // itself.
    if (previous != nullptr && previous != window && IsWindow(previous)) {
        SetCapture(previous);
    }
}

void NotifyBegin(const NotifyTarget* target, uint16_t id, float value) {
    if (target->flags & kNotifyGestures) {
        NotifyOwner(target, static_cast<uint16_t>(id | kGestureBegins), value);
    }
}

void NotifyEnd(const NotifyTarget* target, uint16_t id) {
    if (target->flags & kNotifyGestures) {
        NotifyOwner(target, static_cast<uint16_t>(id | kGestureEnds), 0.0f);
    }
}

void NotifyStep(const NotifyTarget* target, uint16_t id, float value) {
    if (target->flags & kNotifyEveryStep) {
        NotifyOwner(target, id, value);
    }
}

void NotifyValue(const NotifyTarget* target, uint16_t id, float value) {
    NotifyOwner(target, id, value);
}

void NotifyAsGesture(const NotifyTarget* target, uint16_t id, float value) {
    // NotifyBegin uses its default value of 0.0f, so the begin notification carries 0 and only the
    // value notification carries `value`. Without kNotifyGestures, only the value notification
    // goes out.
    NotifyBegin(target, id);
    NotifyValue(target, id, value);
    NotifyEnd(target, id);
}

int ForwardKeyToOwner(const NotifyTarget* target, HWND owner, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    // Without an owner nothing is posted, and the caller handles the key itself.
    if (owner == nullptr) {
        return 0;
    }
    if (target->flags & kNotifyForwardKeys) {
        // Every message is posted, including key-ups, characters and system keys, and the caller
        // then does nothing more with it.
        PostMessageA(owner, message, wParam, lParam);
        return 1;
    }
    // Without the flag, only key-downs of Tab and Escape go to the owner; their key-ups and
    // characters stay with the control.
    if (message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_ESCAPE)) {
        PostMessageA(owner, message, wParam, lParam);
        return 1;
    }
    return 0;
}
