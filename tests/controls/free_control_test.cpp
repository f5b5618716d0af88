// The free control: its creator's callback hears every message from WM_CREATE
// to WM_DESTROY except closing and mouse activation, which the control handles
// itself; both classes, with and without double clicks.
#include "tests/controls/leak_check.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/free_control.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every message the free control's callback receives, in order of arrival.
struct CallbackLog {
    std::vector<UINT> messages;
};

// Logs the message, then gives it default processing so the control still behaves as a plain
// window.
LRESULT LoggingCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* userData) {
    static_cast<CallbackLog*>(userData)->messages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Received(const CallbackLog& log, UINT message) {
    for (UINT m : log.messages) {
        if (m == message) {
            return true;
        }
    }
    return false;
}

// The record's address goes in as the creation parameter; the control gets no id.
HWND CreateFree(HWND parent, const char* className, FreeRecord* record, DWORD style = 0) {
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 20, 20, 120, 80, parent,
                           nullptr, GetModuleHandleA(nullptr), record);
}

// A window that only counts the WM_CLOSE it receives: the owner asked to close.
struct CloseCounter {
    // WM_CLOSE is swallowed and counted, so the close owner survives from case to case.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static HWND Create() {
        static const ATOM atom = [] {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = Proc;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "FreeTestCloseCounter";
            return RegisterClassA(&windowClass);
        }();
        // Null when registration failed, which the test catches with ASSERT_NE.
        return atom ? CreateWindowExA(0, "FreeTestCloseCounter", "", WS_POPUP, 0, 0, 10, 10,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)
                    : nullptr;
    }
    // Static because the window procedure has no instance to count in; each case resets it to
    // zero.
    static int closes;
};
int CloseCounter::closes = 0;

class FreeControl : public ::testing::Test {
protected:
    void SetUp() override { owner = CreateTestOwner(); }
    void TearDown() override { DestroyWindow(owner); }
    FreeRecord Record(CallbackLog* log, HWND closeOwner = nullptr, int closeToOwner = 0) {
        // Defaults: no close owner and close-to-owner off, so WM_CLOSE destroys the control.
        return FreeRecord{closeOwner, log, LoggingCallback, closeToOwner};
    }
    HWND owner = nullptr;
};

// A record left in the extra word before creation (planted here by a hook
// that runs before WM_NCCREATE) is forgotten at WM_NCCREATE, so nothing
// before WM_CREATE reaches a callback.
FreeRecord g_plantedRecord;

LRESULT CALLBACK PlantRecord(int code, WPARAM wParam, LPARAM lParam) {
    // HCBT_CREATEWND arrives after the window exists but before WM_NCCREATE, so the planted
    // address already sits in extra word 0 when the first messages arrive.
    if (code == HCBT_CREATEWND) {
        SetWindowLongA(reinterpret_cast<HWND>(wParam), 0,
                       static_cast<LONG>(reinterpret_cast<LONG_PTR>(&g_plantedRecord)));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FreeControl, MessagesBeforeCreateGetDefaultProcessing) {
    CallbackLog planted;
    g_plantedRecord = Record(&planted);
    // Only windows created on this thread while the hook is in place are touched, and it is
    // removed as soon as the control exists.
    HHOOK hook = SetWindowsHookExA(WH_CBT, PlantRecord, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    CallbackLog log;
    FreeRecord record = Record(&log);
    // WS_BORDER gives WM_NCCALCSIZE something to do: 120 wide, less a 1-pixel border on each side,
    // leaves a client area 118 wide.
    HWND free = CreateFree(owner, kFreeClassName, &record, WS_BORDER);
    UnhookWindowsHookEx(hook);
    ASSERT_NE(nullptr, free);

    EXPECT_FALSE(Received(planted, WM_NCCALCSIZE)) << "the planted record outlived WM_NCCREATE";
    EXPECT_FALSE(Received(planted, WM_CREATE));
    ASSERT_FALSE(log.messages.empty());
    // The first message the real callback hears is WM_CREATE; nothing earlier reaches it.
    EXPECT_EQ(static_cast<UINT>(WM_CREATE), log.messages.front());
    RECT client;
    GetClientRect(free, &client);
    EXPECT_EQ(118, client.right) << "WM_NCCALCSIZE had default processing: the border is left out";
    DestroyWindow(free);
}

TEST_F(FreeControl, TheCallbackHearsEverythingUpToDestroyButCloseAndActivation) {
    CallbackLog log;
    FreeRecord record = Record(&log);
    HWND free = CreateFree(owner, kFreeClassName, &record);
    ASSERT_NE(nullptr, free);
    // Drops the creation messages so that only the effects of the sent messages count.
    log.messages.clear();
    const UINT sent[] = {WM_USER + 5, WM_MOUSEACTIVATE, WM_TIMER, WM_CLOSE};
    for (UINT message : sent) {
        SendMessageA(free, message, 0, 0);
    }
    EXPECT_FALSE(IsWindow(free)) << "WM_CLOSE destroys it without close-to-owner";
    std::vector<UINT> heard;
    // Keeps only the messages under test. Of these, the callback must hear the user message,
    // WM_TIMER and WM_DESTROY, but not WM_MOUSEACTIVATE, WM_CLOSE or WM_NCDESTROY.
    for (UINT message : log.messages) {
        if (message == WM_USER + 5 || message == WM_TIMER || message == WM_MOUSEACTIVATE ||
            message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY) {
            heard.push_back(message);
        }
    }
    const std::vector<UINT> expected = {WM_USER + 5, WM_TIMER, WM_DESTROY};
    EXPECT_EQ(expected, heard);
}

TEST_F(FreeControl, MouseActivationTakesTheFocus) {
    CallbackLog log;
    FreeRecord record = Record(&log);
    HWND free = CreateFree(owner, kFreeClassName, &record);
    // Focus starts on the owner, so the move to the control can be observed.
    SetFocus(owner);
    // The control answers MA_ACTIVATE and takes the focus itself, and the callback still hears the
    // WM_SETFOCUS this causes.
    EXPECT_EQ(MA_ACTIVATE, SendMessageA(free, WM_MOUSEACTIVATE,
                                        reinterpret_cast<WPARAM>(owner),
                                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    EXPECT_EQ(free, GetFocus());
    EXPECT_TRUE(Received(log, WM_SETFOCUS));
    DestroyWindow(free);
}

TEST_F(FreeControl, CloseToOwnerAsksTheOwnerAndStays) {
    HWND closeOwner = CloseCounter::Create();
    ASSERT_NE(nullptr, closeOwner);
    // With close-to-owner on, the control stays and the owner receives one WM_CLOSE. With it off,
    // the control is destroyed and the owner receives none. In both cases the callback never hears
    // WM_CLOSE.
    const struct {
        int closeToOwner;
        bool stays;
        int ownerCloses;
    } cases[] = {{1, true, 1}, {0, false, 0}};
    for (const auto& c : cases) {
        CloseCounter::closes = 0;
        CallbackLog log;
        FreeRecord record = Record(&log, closeOwner, c.closeToOwner);
        HWND free = CreateFree(owner, kFreeClassName, &record);
        // Posted rather than sent so it passes through the message queue; PumpQueued then
        // dispatches it.
        PostMessageA(free, WM_CLOSE, 0, 0);
        PumpQueued();
        EXPECT_EQ(c.stays, IsWindow(free) != FALSE) << "close-to-owner " << c.closeToOwner;
        EXPECT_EQ(c.ownerCloses, CloseCounter::closes) << "close-to-owner " << c.closeToOwner;
        EXPECT_FALSE(Received(log, WM_CLOSE));
        DestroyWindow(free);
    }
    DestroyWindow(closeOwner);
}

// Two clicks through the system's input: only the class with double clicks
// turns the second into WM_LBUTTONDBLCLK.
void DoubleClickAt(HWND window, int x, int y) {
    POINT point = {x, y};
    // SendInput without MOUSEEVENTF_MOVE acts at the current cursor position, so the cursor is
    // moved there first.
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    INPUT inputs[4] = {};
    const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                            MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = flags[i];
    }
    // All four events go in one call so the two clicks fall within the double-click time.
    SendInput(4, inputs, sizeof(INPUT));
}

TEST_F(FreeControl, OnlyTheDoubleClickClassHearsDoubleClicks) {
    const struct {
        const char* className;
        bool doubleClick;
    } cases[] = {{kFreeClassName, true}, {kFreeNoDoubleClickClassName, false}};
    for (const auto& c : cases) {
        CallbackLog log;
        FreeRecord record = Record(&log);
        HWND free = CreateFree(owner, c.className, &record);
        UpdateWindow(free);
        // Clears the creation and paint messages so that only the clicks are counted.
        log.messages.clear();
        DoubleClickAt(free, 30, 30);
        int ups = 0;
        // SendInput is asynchronous, so the loop pumps until both button-ups arrive, for up to
        // 5000 ms; ups is recounted from zero on each poll.
        ASSERT_TRUE(PumpUntil(
            [&] {
                ups = 0;
                for (UINT m : log.messages) {
                    ups += m == WM_LBUTTONUP;
                }
                return ups == 2;
            },
            5000))
            << c.className;
        // The class alone decides: kFreeClassName turns the second click into WM_LBUTTONDBLCLK,
        // while kFreeNoDoubleClickClassName leaves two plain clicks.
        EXPECT_EQ(c.doubleClick, Received(log, WM_LBUTTONDBLCLK)) << c.className;
        DestroyWindow(free);
    }
}

TEST_F(FreeControl, AThousandWindowsLeaveNoGdiObjectAndNoMemory) {
    CallbackLog log;
    const LeakFigures figures = MeasureLeaks(
        "free control create and destroy", 1000,
        [&] {
            FreeRecord record = Record(&log);
            DestroyWindow(CreateFree(owner, kFreeClassName, &record));
            // Cleared each round so the log's own growth is not counted as a leak.
            log.messages.clear();
        });
    // Over 1000 lives: the GDI object count is unchanged, heap growth stays under 4096 bytes and
    // private memory under 256 KiB.
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 256 * 1024);
}

}  // namespace
