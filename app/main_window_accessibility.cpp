// The main window's accessible model; see main_window_accessibility.h.
#include "app/main_window_accessibility.h"

#include <oleacc.h>

#include "app/progress_bar.h"
#include "toolkit/accessible.h"

namespace {

constexpr int kProgressPart = 1;
constexpr char kProgressName[] = "Progress";

// Counts the children below the window itself: 1 while ShownProgress reports a bar, else 0; its
// text and rectangle are filled only to be discarded.
int PartCount(HWND) {
    char text[kAccessibleTextSize];
    RECT rect;
    return ShownProgress(text, sizeof(text), &rect) ? 1 : 0;
}

// Part 0 is the window, named by its title; part 1 is the bar, whose value is the percentage text
// and whose rect is the bar's place, and it answers 0 while no bar is shown.
int Describe(HWND window, int part, AccessiblePart* out) {
    switch (part) {
        case 0:
            out->role = ROLE_SYSTEM_CLIENT;
            GetWindowTextA(window, out->name, sizeof(out->name));
            return 1;
        case kProgressPart:
            out->role = ROLE_SYSTEM_PROGRESSBAR;
            out->state = STATE_SYSTEM_READONLY;
            lstrcpynA(out->name, kProgressName, sizeof(out->name));
            return ShownProgress(out->value, sizeof(out->value), &out->rect) ? 1 : 0;
        default:
            return 0;
    }
}

const AccessibleModel kMainWindowModel = {PartCount, Describe, nullptr, nullptr, nullptr};

}  // namespace

LRESULT AnswerMainWindowObject(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kMainWindowModel);
}

void AnnounceProgressChange(HWND window) {
    AnnounceAccessibleEvent(window, EVENT_OBJECT_VALUECHANGE, kProgressPart);
}
