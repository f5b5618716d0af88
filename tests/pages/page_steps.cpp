// The page step runner; see page_steps.h.
#include "tests/pages/page_steps.h"

#include <cstring>
#include <utility>

namespace {

// This state is shared between RunPageSteps and the timer callback. Because it is global, only one
// step run can be active at a time.
std::vector<PageStep> g_steps;
size_t g_nextStep;
bool g_stepRunning;

// Stores the first visible window of the dialog class "#32770" and returns FALSE, which ends
// EnumThreadWindows.
BOOL CALLBACK FindPage(HWND window, LPARAM result) {
    char name[16];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof(name)) &&
        std::strcmp(name, "#32770") == 0) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

HWND OpenPage() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPage, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs on each timer tick. A step that dispatches messages can receive nested ticks; g_stepRunning
// makes those return. A tick with no page open or no steps left does nothing.
void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND page = OpenPage();
    if (g_stepRunning || page == nullptr || g_nextStep >= g_steps.size()) {
        return;
    }
    g_stepRunning = true;
    g_steps[g_nextStep++](page);
    g_stepRunning = false;
}

}  // namespace

INT_PTR RunPageSteps(const std::function<INT_PTR()>& show, std::vector<PageStep> steps) {
    g_steps = std::move(steps);
    // The last step ends any page still open with kPageLeftOpen. This keeps a test from waiting
    // forever on its modal page.
    g_steps.push_back([](HWND page) { EndDialog(page, kPageLeftOpen); });
    g_nextStep = 0;
    g_stepRunning = false;
    // A thread timer with no window fires every 50 ms. The modal page's message loop dispatches it
    // while show() runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, RunNextStep);
    const INT_PTR result = show();
    KillTimer(nullptr, timer);
    return result;
}

// Builds up to four input events: Shift down, key down, key up, Shift up. They are sent in one
// SendInput call, so they arrive in that order.
PageStep PressKey(WORD key, bool shift) {
    return [key, shift](HWND page) {
        SetForegroundWindow(page);
        INPUT input[4] = {};
        UINT count = 0;
        auto add = [&](WORD code, DWORD flags) {
            input[count].type = INPUT_KEYBOARD;
            input[count].ki.wVk = code;
            input[count].ki.dwFlags = flags;
            ++count;
        };
        if (shift) {
            add(VK_SHIFT, 0);
        }
        add(key, 0);
        add(key, KEYEVENTF_KEYUP);
        if (shift) {
            add(VK_SHIFT, KEYEVENTF_KEYUP);
        }
        SendInput(count, input, sizeof(INPUT));
    };
}
