// The pop-up menu driver; see menu_driver.h.
#include "tests/controls/menu_driver.h"

#include "tests/controls/test_owner.h"
#include "toolkit/toolkit.h"

namespace {

// The timer is a thread timer, so it fires from whichever message loop this thread is running,
// including a popup's modal loop, and checks for the popup every 10 ms.
constexpr UINT kPollMilliseconds = 10;

// WithOpenPopup and PollMenu share this state through the single g_driver, so only one drive can
// run at a time.
struct Driver {
    ToolkitPopup which;
    // This points at the caller's function and is only valid while WithOpenPopup runs, which is
    // why the timer is killed before it returns.
    const std::function<void(HWND)>* drive;
    DWORD start;
    DWORD limit;
    bool showed;
    // busy is set while PollMenu works, because drive may pump messages and let the timer fire
    // again inside itself; those nested ticks return at once.
    bool busy;
};

Driver g_driver;

void CALLBACK PollMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (g_driver.busy) {
        return;
    }
    HWND menu = ToolkitPopupWindow(g_driver.which);
    if (menu == nullptr || !IsWindowVisible(menu)) {
        return;
    }
    g_driver.busy = true;
    // The first tick that finds the popup visible runs drive. Later ticks only close a popup that
    // is still open once limit milliseconds have passed since WithOpenPopup began; the unsigned
    // subtraction stays right across a tick-count wrap.
    if (!g_driver.showed) {
        g_driver.showed = true;
        (*g_driver.drive)(menu);
    } else if (GetTickCount() - g_driver.start > g_driver.limit) {
        SendMessageA(menu, WM_CLOSE, 0, 0);
    }
    g_driver.busy = false;
}

}  // namespace

bool WithOpenMenu(const std::function<void()>& open, const std::function<void(HWND menu)>& drive,
                  DWORD limit) {
    return WithOpenPopup(kPopupMenu, open, drive, limit);
}

bool WithOpenPopup(ToolkitPopup which, const std::function<void()>& open,
                   const std::function<void(HWND popup)>& drive, DWORD limit) {
    g_driver = {which, &drive, GetTickCount(), limit, false, false};
    const UINT_PTR timer = SetTimer(nullptr, 0, kPollMilliseconds, PollMenu);
    open();
    // The timer is killed as soon as open returns, so no tick can reach drive after this call
    // ends; PumpQueued then runs with no poll left.
    KillTimer(nullptr, timer);
    PumpQueued();
    return g_driver.showed;
}

void PostToMenu(HWND menu, UINT message, int x, int y, WPARAM wParam) {
    PostMessageA(menu, message, wParam, MAKELPARAM(x, y));
}

bool MenuStillShows(HWND menu, DWORD milliseconds) {
    Pump(milliseconds);
    return IsWindow(menu) && IsWindowVisible(menu) && ToolkitPopupWindow(kPopupMenu) == menu;
}

void RealClickAt(int x, int y) {
    SetCursorPos(x, y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

void RealKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}
