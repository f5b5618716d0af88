// The test owner window; see test_owner.h.
#include "tests/controls/test_owner.h"

#include "toolkit/controls/control_record.h"

#include <cstring>
#include <memory>

namespace {

// The window class name that CreateTestOwner registers once and then creates every owner from.
const char kOwnerClass[] = "ControlTestOwner";

// What one owner has received, kept in arrival order. It is allocated in CreateTestOwner, reached
// through the window's GWLP_USERDATA slot, and deleted by OwnerProc at WM_NCDESTROY.
struct OwnerLog {
    std::vector<Notification> notifications;
    std::vector<ForwardedKey> keys;
    std::vector<std::string> callbacks;
};

// Returns null before CreateTestOwner attaches the log and after WM_NCDESTROY clears it.
OwnerLog* LogOf(HWND owner) {
    return reinterpret_cast<OwnerLog*>(GetWindowLongPtrA(owner, GWLP_USERDATA));
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

// Records WM_COMMAND as a notification, with the code from the low word of wParam and the value
// unpacked from lParam. Records the four key messages by message and key. Both are answered with 0
// and get no default handling. Messages that arrive during CreateWindowExA, before the log is
// attached, fall through to DefWindowProcA.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    OwnerLog* log = LogOf(window);
    if (log != nullptr && message == WM_COMMAND) {
        log->notifications.push_back(
            {static_cast<uint16_t>(LOWORD(wParam)), FloatFromParam(lParam)});
        return 0;
    }
    if (log != nullptr && IsKeyMessage(message)) {
        log->keys.push_back({message, wParam});
        return 0;
    }
    // The last message the window gets. Clearing the slot makes any later LogOf on this handle
    // return null, so the freed log is not reused.
    if (message == WM_NCDESTROY) {
        delete log;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// userData is the owner handle that OwnerTarget stored. Notifications sent through the callback
// therefore land in the same list as those posted as WM_COMMAND, and tests compare both routes
// alike.
LRESULT RecordCallback(void* userData, uint16_t code, float value) {
    OwnerLog* log = LogOf(static_cast<HWND>(userData));
    if (log != nullptr) {
        log->notifications.push_back({code, value});
    }
    return 0;
}

// Dispatches queued messages first, so posted notifications are in the log before it is taken. The
// swap leaves the log empty for the next Take.
template <typename Entry>
std::vector<Entry> Take(std::vector<Entry>* entries) {
    PumpQueued();
    std::vector<Entry> taken;
    taken.swap(*entries);
    return taken;
}

}  // namespace

bool operator==(const Notification& a, const Notification& b) {
    return a.code == b.code && a.value == b.value;
}

// For example, id 5 and value 0.3 give {5 | kGestureBegins, 0}, {5, 0.3}, {5 | kGestureEnds, 0}.
std::vector<Notification> GestureNotifications(uint16_t id, float value) {
    return {{static_cast<uint16_t>(id | kGestureBegins), 0.0f},
            {id, value},
            {static_cast<uint16_t>(id | kGestureEnds), 0.0f}};
}

std::ostream& operator<<(std::ostream& out, const Notification& n) {
    return out << "{0x" << std::hex << n.code << std::dec << ", " << n.value << "}";
}

bool operator==(const ForwardedKey& a, const ForwardedKey& b) {
    return a.message == b.message && a.key == b.key;
}

std::ostream& operator<<(std::ostream& out, const ForwardedKey& k) {
    return out << "{message 0x" << std::hex << k.message << ", key 0x" << k.key << std::dec << "}";
}

HWND CreateTestOwner(int x, int y, int width, int height) {
    // Registers once per process. A failed registration is kept as 0, so every later call returns
    // null.
    static const ATOM atom = [] {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        windowClass.lpszClassName = kOwnerClass;
        return RegisterClassA(&windowClass);
    }();
    if (atom == 0) {
        return nullptr;
    }
    HWND owner =
        CreateWindowExA(0, kOwnerClass, "test owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y,
                        width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (owner != nullptr) {
        // The log is attached only after creation returns, which is why OwnerProc checks for a
        // null log.
        SetWindowLongPtrA(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new OwnerLog));
        SetForegroundWindow(owner);
        UpdateWindow(owner);
    }
    return owner;
}

NotifyTarget OwnerTarget(HWND owner, uint32_t flags) {
    NotifyTarget target = {};
    target.window = owner;
    target.flags = flags;
    // Without the flag, callback and userData stay zeroed from the value initialisation above.
    if (flags & kNotifyByCallback) {
        target.callback = RecordCallback;
        target.userData = owner;
    }
    return target;
}

// The owner must be a live window made by CreateTestOwner, or LogOf returns null and is
// dereferenced.
std::vector<Notification> TakeNotifications(HWND owner) {
    return Take(&LogOf(owner)->notifications);
}

std::vector<ForwardedKey> TakeForwardedKeys(HWND owner) {
    return Take(&LogOf(owner)->keys);
}

void LogCallback(HWND owner, const std::string& entry) {
    if (OwnerLog* log = LogOf(owner)) {
        log->callbacks.push_back(entry);
    }
}

std::vector<std::string> TakeCallbackLog(HWND owner) {
    return Take(&LogOf(owner)->callbacks);
}

void PumpQueued() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Checks the condition after each round of dispatching. The unsigned tick difference stays correct
// across a GetTickCount wraparound. Between rounds it waits at most 5 ms for new input, so timers
// fire while it waits.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpQueued();
        if (condition()) {
            return true;
        }
        if (GetTickCount() - start >= milliseconds) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void Pump(DWORD milliseconds) {
    // The condition never holds, so it always pumps for the full time.
    PumpUntil([] { return false; }, milliseconds);
}

void MouseInput(HWND window, UINT message, int x, int y, WPARAM keys) {
    PostMessageA(window, message, keys, MAKELPARAM(x, y));
    PumpQueued();
}

void KeyInput(HWND window, UINT message, WPARAM key) {
    // Key-up messages get bits 30 and 31 set, the previous-state and transition bits a released
    // key carries. Both kinds get a repeat count of 1.
    const LPARAM flags = (message == WM_KEYUP || message == WM_SYSKEYUP) ? 0xC0000001 : 1;
    PostMessageA(window, message, key, flags);
    PumpQueued();
}

void Click(HWND window, int x, int y, WPARAM keys) {
    MouseInput(window, WM_LBUTTONDOWN, x, y, keys | MK_LBUTTON);
    MouseInput(window, WM_LBUTTONUP, x, y, keys);
}

// WM_MOUSEWHEEL carries screen coordinates, hence the conversion. The high word of wParam is
// notches times WHEEL_DELTA, so -2 gives -240.
void Wheel(HWND window, int notches, int x, int y, WPARAM keys) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    PostMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(keys, notches * WHEEL_DELTA),
                 MAKELPARAM(point.x, point.y));
    PumpQueued();
}

COLORREF PixelAt(HWND window, int x, int y) {
    // Invalidates, erases and repaints synchronously before reading, so the pixel shows the
    // current state rather than a stale paint.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

// The command goes in wParam and the value is packed into lParam by FloatParam.
LRESULT SendControlCommand(HWND control, uint16_t command, float value) {
    return SendMessageA(control, WM_COMMAND, command, FloatParam(value));
}

// The control answers kCommandGetValue with its value packed into the result.
float GetControlValue(HWND control) {
    return FloatFromParam(SendMessageA(control, WM_COMMAND, kCommandGetValue, 0));
}
