// The window helpers on real windows: the value tip and its timing, the
// text-entry pop-up driven as a user would, the drags, placement on the
// screen, hit tests and commands to an owner.
#include "toolkit/notify.h"
#include "toolkit/system.h"
#include "toolkit/text_popup.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_tip.h"
#include "toolkit/window_drag.h"
#include "toolkit/window_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // The one message answered specially: its 0x1234 lets the Commands test see SendCommand hand
    // back the window procedure's result.
    if (m == WM_COMMAND && wp == 3) {
        return 0x1234;  // "get the value"
    }
    return DefWindowProcA(w, m, wp, lp);
}

// A visible borderless top-level window at (x, y).
HWND HostWindow(int x, int y, int width, int height) {
    // The class is registered once, on the first call, and later windows reuse it by name.
    static ATOM atom = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = "HelperTestHost";
        return RegisterClassA(&windowClass);
    }();
    // EXPECT rather than ASSERT, because the helper returns a value.
    EXPECT_NE(0, atom);
    HWND window = CreateWindowExA(0, "HelperTestHost", "", WS_POPUP | WS_VISIBLE, x, y, width,
                                  height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(nullptr, window);
    return window;
}

// Dispatches messages until the condition holds or the time is up; returns
// whether it held.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    // The condition is tested after each drain of the queue, so effects of the dispatched messages
    // count, and before the time check, so it gets a last look; unsigned subtraction of tick
    // counts stays right when they wrap.
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition()) {
            return true;
        }
        if (GetTickCount() - start >= milliseconds) {
            return false;
        }
        Sleep(10);
    }
}

// The condition is never true, so this dispatches for the whole time and lets timers fire.
void Pump(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

RECT WindowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

std::string WindowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

TEST(ValueTip, ShowsAtThePointAndHidesNoSoonerThanTwoSecondsAfter) {
    // The host is a borderless pop-up at (100, 100), so its client origin is the window's own, and
    // the point (10, 20) should put the tip's corner at (110, 120).
    HWND host = HostWindow(100, 100, 200, 100);
    HWND tip = ToolkitValueTipWindow();
    ASSERT_NE(nullptr, tip);
    ShowValueTip(host, 10, 20, "1.50 dB");
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(110, WindowRect(tip).left);
    EXPECT_EQ(120, WindowRect(tip).top);
    EXPECT_EQ("1.50 dB", WindowText(tip));

    SetValueTipText("2.00 dB");
    EXPECT_EQ("2.00 dB", WindowText(tip));

    // The same point for the same window only repaints: a tip moved away stays.
    SetWindowPos(tip, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The same window and point only change the text, so the tip stays where it was moved; x 11 is
    // a new point and moves the tip to 111.
    ShowValueTip(host, 10, 20, "2.50 dB");
    EXPECT_EQ(300, WindowRect(tip).left);
    ShowValueTip(host, 11, 20, "2.50 dB");
    EXPECT_EQ(111, WindowRect(tip).left);

    // Timing counts from the last show: the tip must still be up after 1500 ms and gone within the
    // next 1500, between 2000 and 2600 ms in all.
    const DWORD shown = GetTickCount();
    HideValueTip();
    EXPECT_FALSE(PumpUntil([&] { return !IsWindowVisible(tip); }, 1500))
        << "hidden too soon after the last show";
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); }, 1500));
    const DWORD elapsed = GetTickCount() - shown;
    EXPECT_GE(elapsed, 2000u);
    EXPECT_LE(elapsed, 2600u);

    // While the tip is hidden, text changes are dropped, and it still reads 2.50 dB.
    SetValueTipText("ignored while hidden");
    EXPECT_EQ("2.50 dB", WindowText(tip));

    // Shown long ago, a hide request acts within a tick or two.
    ShowValueTip(host, 11, 20, "3.00 dB");
    EXPECT_TRUE(IsWindowVisible(tip));
    // After 2300 ms the two seconds since the show are over, so the hide below should act within
    // 300 ms.
    Pump(2300);
    EXPECT_TRUE(IsWindowVisible(tip)) << "stays until asked to hide";
    HideValueTip();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); }, 300));
    DestroyWindow(host);
}

// What the test's timer does to the open text-entry pop-up.
std::function<void(HWND dialog, HWND edit)> g_popupAction;
// Counts timer ticks with no pop-up open; after 100 of them, about five seconds at 50 ms, the
// timer stops rather than firing on for a pop-up that never opened.
int g_popupChecks = 0;

void CALLBACK DrivePopup(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = ToolkitPopupWindow(kTextEntryPopup);
    if (dialog == nullptr) {
        if (++g_popupChecks > 100) {  // never opened: stop waiting
            KillTimer(nullptr, timer);
        }
        return;
    }
    // The timer is killed before the action, so the action runs once even if the pop-up takes a
    // while to close.
    KillTimer(nullptr, timer);
    g_popupAction(dialog, GetDlgItem(dialog, kTextPopupEditId));
}

std::string RunPopup(HWND parent, const char* initial,
                     std::function<void(HWND dialog, HWND edit)> action) {
    g_popupAction = std::move(action);
    g_popupChecks = 0;
    SetTimer(nullptr, 0, 50, DrivePopup);
    // The result is a heap string that the caller frees; the first test checks 220 and 240 as the
    // pop-up's corner and 120 and 22 as its inner size.
    char* typed = EditTextPopup(parent, 2016, 220, 240, 120, 22, initial);
    EXPECT_NE(nullptr, typed);
    std::string result = typed != nullptr ? typed : "(null)";
    std::free(typed);
    EXPECT_EQ(nullptr, ToolkitPopupWindow(kTextEntryPopup)) << "the slot is cleared";
    return result;
}

void PressKey(HWND edit, WPARAM key) {
    // Key-down then key-up, each with a repeat count of 1; 0xC0000001 also sets the previous-state
    // and transition bits that a key-up carries.
    PostMessageA(edit, WM_KEYDOWN, key, 1);
    PostMessageA(edit, WM_KEYUP, key, 0xC0000001);
}

TEST(TextEntryPopup, EnterGivesTheTextAndEveryOtherWayOutTheEmptyString) {
    HWND owner = HostWindow(200, 200, 300, 200);
    HWND elsewhere = HostWindow(600, 400, 100, 100);

    std::string seenText;
    RECT seenRect = {};
    bool selectedAll = false;
    // The field opens holding the initial text with all of it selected, characters 0 to 3 of 0.0;
    // the pop-up's outer size is the 120 by 22 given plus the frame border on each side.
    EXPECT_EQ("-12.5", RunPopup(owner, "0.0", [&](HWND dialog, HWND edit) {
                  seenText = WindowText(edit);
                  seenRect = WindowRect(dialog);
                  DWORD start = 0, end = 0;
                  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                               reinterpret_cast<LPARAM>(&end));
                  selectedAll = start == 0 && end == 3;
                  SetWindowTextA(edit, "-12.5");
                  PressKey(edit, VK_RETURN);
              }));
    EXPECT_EQ("0.0", seenText);
    EXPECT_TRUE(selectedAll);
    int border = 0;
    ToolkitFrameMetrics(&border, nullptr, nullptr);
    EXPECT_EQ(220, seenRect.left);
    EXPECT_EQ(240, seenRect.top);
    EXPECT_EQ(120 + 2 * border, seenRect.right - seenRect.left);
    EXPECT_EQ(22 + 2 * border, seenRect.bottom - seenRect.top);

    EXPECT_EQ("", RunPopup(owner, "5",
                           [](HWND, HWND edit) {
                               SetWindowTextA(edit, "");
                               PressKey(edit, VK_RETURN);
                           }))
        << "Enter on an empty field";
    EXPECT_EQ("", RunPopup(owner, "5",
                           [](HWND, HWND edit) {
                               SetWindowTextA(edit, "77");
                               PressKey(edit, VK_ESCAPE);
                           }))
        << "Escape";
    EXPECT_EQ("", RunPopup(owner, "5",
                           [&](HWND, HWND edit) {
                               SetWindowTextA(edit, "77");
                               // Focus moving to another top-level window counts as leaving, so
                               // the typed 77 is dropped.
                               SetFocus(elsewhere);
                           }))
        << "focus lost to another window";
    EXPECT_EQ("",
              RunPopup(owner, "5", [](HWND dialog, HWND) { PostMessageA(dialog, WM_CLOSE, 0, 0); }))
        << "closed";
    DestroyWindow(elsewhere);
    DestroyWindow(owner);
}

TEST(WindowDragTest, MovesByTheLastSeenPositionAndNotWithoutAMove) {
    struct Case {
        const char* what;
        std::vector<POINT> moves;
        POINT release;
        POINT expected;
    };
    // The window moves by the last DragMove point less the DragBegin point: (50, 45) - (10, 10)
    // adds (40, 35) to (200, 150); the release point plays no part, and with no move the window
    // stays put.
    const Case cases[] = {
        {"moved", {{30, 40}, {50, 45}}, {90, 90}, {240, 185}},
        {"no move", {}, {60, 60}, {200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = HostWindow(200, 150, 100, 80);
        WindowDrag drag;
        DragInit(&drag, window);
        DragMove(&drag, 70, 70);  // not dragging yet: nothing
        DragBegin(&drag, 10, 10);
        EXPECT_EQ(window, GetCapture());
        for (const POINT& move : c.moves) {
            DragMove(&drag, move.x, move.y);
        }
        DragEnd(&drag, c.release.x, c.release.y);
        EXPECT_EQ(nullptr, GetCapture());
        EXPECT_EQ(0, drag.dragging);
        EXPECT_EQ(c.expected.x, WindowRect(window).left);
        EXPECT_EQ(c.expected.y, WindowRect(window).top);
        EXPECT_EQ(100, WindowRect(window).right - WindowRect(window).left);
        DestroyWindow(window);
    }
}

TEST(RectDragTest, StaysWithinTheLimitsAndTheRightLimitWins) {
    struct Case {
        const char* what;
        int width;
        int height;
        POINT cursor;
        POINT expected;
    };
    // Limits (10, 10) to (100, 100); grabbed at (5, 5) inside the rectangle.
    const Case cases[] = {
        {"inside", 20, 20, {45, 35}, {40, 30}},
        {"past the left and top", 20, 20, {-50, -50}, {10, 10}},
        {"past the right and bottom", 20, 20, {200, 200}, {80, 80}},
        {"wider than the limits", 200, 20, {45, 35}, {-100, 30}},
        {"taller than the limits", 20, 150, {-50, 45}, {10, -50}},
    };
    // A drag sets left to the cursor less 5, clamped to the limits: 45 gives 40, and past the
    // right gives 100 - 20 = 80; a 200-wide rectangle gets 100 - 200 = -100 because the right
    // limit wins over the left, and likewise 100 - 150 = -50 at the bottom.
    HWND window = HostWindow(100, 100, 200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectDrag drag;
        RectDragInit(&drag, window, 10, 10, 100, 100);
        EXPECT_EQ(0, RectDragActive(&drag));
        RectDragBegin(&drag, 25, 25, 20, 20, c.width, c.height);
        EXPECT_EQ(1, RectDragActive(&drag));
        RectDragMove(&drag, c.cursor.x, c.cursor.y);
        EXPECT_EQ(20, drag.finalLeft) << "the result changes only at the end";
        RectDragEnd(&drag);
        EXPECT_EQ(0, RectDragActive(&drag));
        EXPECT_EQ(nullptr, GetCapture());
        EXPECT_EQ(c.expected.x, drag.finalLeft);
        EXPECT_EQ(c.expected.y, drag.finalTop);
    }
    DestroyWindow(window);
}

TEST(Placement, KeepOnScreenMovesAPopupOntoTheWorkArea) {
    RECT area;
    // KeepOnScreen shows the window, created hidden, and moves it into the work area; near the
    // right and bottom the 100 by 80 window ends at right - 1 and bottom - 1.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    struct Case {
        const char* what;
        POINT start;
        POINT expected;
    };
    const Case cases[] = {
        {"inside", {100, 100}, {100, 100}},
        {"past the right and bottom",
         {area.right - 50, area.bottom - 20},
         {area.right - 101, area.bottom - 81}},
        {"left of the area", {area.left - 30, 100}, {area.left, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND popup = CreateWindowExA(0, "HelperTestHost", "", WS_POPUP, c.start.x, c.start.y, 100,
                                     80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        KeepOnScreen(popup);
        EXPECT_TRUE(IsWindowVisible(popup));
        EXPECT_EQ(c.expected.x, WindowRect(popup).left);
        EXPECT_EQ(c.expected.y, WindowRect(popup).top);
        DestroyWindow(popup);
    }
}

TEST(Geometry, PointInClientExcludesRightAndBottom) {
    HWND window = HostWindow(0, 0, 40, 30);
    // The 40 by 30 client covers 0 to 39 across and 0 to 29 down; 40, 30 and -1 fall outside.
    EXPECT_EQ(1, PointInClient(window, 0, 0));
    EXPECT_EQ(1, PointInClient(window, 39, 29));
    EXPECT_EQ(0, PointInClient(window, 40, 10));
    EXPECT_EQ(0, PointInClient(window, 10, 30));
    EXPECT_EQ(0, PointInClient(window, -1, 10));
    DestroyWindow(window);
}

TEST(Commands, SentPostedAndNotified) {
    HWND owner = HostWindow(0, 0, 40, 30);
    // SendCommand returns HostProc's answer; with no window, both calls give 0.
    EXPECT_EQ(0x1234, SendCommand(owner, 3, 0));
    EXPECT_EQ(0, SendCommand(nullptr, 3, 0));
    EXPECT_EQ(0, PostCommand(nullptr, 3, 0));

    // With kNotifyGestures set, the owner receives a posted WM_COMMAND whose wParam is the code,
    // 0x8000 | 12 = 0x800C, and whose lParam holds the float's 32 bits, read back here from the
    // queue.
    const NotifyTarget target = {owner, nullptr, kNotifyGestures, nullptr};
    EXPECT_NE(0, NotifyOwner(&target, 0x8000 | 12, -2.5f));
    MSG message = {};
    ASSERT_TRUE(PeekMessageA(&message, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(0x800C), message.wParam);
    float value = 0;
    const uint32_t bits = static_cast<uint32_t>(message.lParam);
    std::memcpy(&value, &bits, sizeof(value));
    EXPECT_EQ(-2.5f, value) << "the float's bit pattern";

    // With no window to tell, NotifyOwner returns 0.
    const NotifyTarget nowhere = {nullptr, nullptr, 0, nullptr};
    EXPECT_EQ(0, NotifyOwner(&nowhere, 12, 1.0f));
    DestroyWindow(owner);
}

}  // namespace
