// Commands and owner notifications; see notify.h.
#include "toolkit/notify.h"

#include "toolkit/toolkit.h"

#include <cstring>

LRESULT SendCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    return window != nullptr ? SendMessageA(window, WM_COMMAND, wParam, lParam) : 0;
}

LRESULT PostCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    return window != nullptr ? PostMessageA(window, WM_COMMAND, wParam, lParam) : 0;
}

// When posting, the result is PostMessage's success rather than the owner's answer. The code
// travels as wParam, with a zero high word.
LRESULT NotifyOwner(const NotifyTarget* target, uint16_t code, float value) {
    if (!ToolkitRunning() || target == nullptr) {
        return 0;
    }
    if ((target->flags & kNotifyByCallback) != 0) {
        return target->callback != nullptr ? target->callback(target->userData, code, value) : 0;
    }
    uint32_t bits;
    // Copies the float's 32 bits unchanged into an integer; the receiver copies them back from
    // lParam to recover the value.
    std::memcpy(&bits, &value, sizeof(bits));
    return PostCommand(target->window, code, static_cast<LPARAM>(bits));
}
