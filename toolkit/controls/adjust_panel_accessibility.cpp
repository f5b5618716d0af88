// The precision adjust panel as a screen reader meets it: a dialog holding
// a slider named after the control it adjusts, whose value reads as the
// panel shows it and whose description gives the three columns' steps, and
// the inverse-mode switch (its own object).
#include "toolkit/controls/adjust_panel_internal.h"

#include "toolkit/accessible.h"
#include "toolkit/numbers.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kValuePart = 1;
constexpr int kSwitchPart = 2;

int ModelPartCount(HWND) {
    return kSwitchPart;
}

// A step as plain decimals without trailing zeros ("0.0000001", not "1e-07").
void StepText(float step, char (&out)[32]) {
    std::snprintf(out, sizeof(out), "%.10f", static_cast<double>(step));
    char* end = out + std::strlen(out) - 1;
    while (end > out && *end == '0') {
        *end-- = '\0';
    }
    if (*end == '.') {
        *end = '\0';
    }
}

void DescribeValue(const PanelRecord* panel, AccessiblePart* out) {
    out->role = ROLE_SYSTEM_SLIDER;
    out->state = STATE_SYSTEM_FOCUSABLE;
    GetWindowTextA(panel->control, out->name, sizeof(out->name));
    FormatValue(panel->value, out->value, sizeof(out->value), panel->decimals, 0, 1);
    char steps[kColumnCount][32];
    for (int column = 0; column < kColumnCount; ++column) {
        StepText(panel->resolution[column], steps[column]);
    }
    std::snprintf(out->description, sizeof(out->description),
                  "steps of %s (Page Up, Page Down), %s (Up, Down), %s (Right, Left)%s", steps[0],
                  steps[1], steps[2], (panel->style & kAdjustPanelDecibels) ? ", in decibels" : "");
}

int ModelDescribe(HWND dialog, int part, AccessiblePart* out) {
    const PanelRecord* panel = PanelOf(dialog);
    if (panel == nullptr) {
        return 0;
    }
    switch (part) {
        case 0:
            out->role = ROLE_SYSTEM_DIALOG;
            GetWindowTextA(dialog, out->name, sizeof(out->name));
            return 1;
        case kValuePart:
            DescribeValue(panel, out);
            return 1;
        case kSwitchPart:
            out->role = ROLE_SYSTEM_CHECKBUTTON;
            out->window = panel->switchWindow;
            return 1;
        default:
            return 0;
    }
}

// The panel's keys move the value: it stands for the focus while the panel has it.
int ModelFocusedPart(HWND dialog) {
    const PanelRecord* panel = PanelOf(dialog);
    if (panel == nullptr) {
        return -1;
    }
    HWND focus = GetFocus();
    return focus != nullptr && focus == panel->switchWindow ? kSwitchPart : kValuePart;
}

const AccessibleModel kPanelModel = {ModelPartCount, ModelDescribe, nullptr, nullptr,
                                     ModelFocusedPart};

}  // namespace

LRESULT AnswerPanelAccessible(HWND dialog, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(dialog, wParam, lParam, &kPanelModel);
}

void AnnouncePanelValue(HWND dialog) {
    AnnounceAccessibleEvent(dialog, EVENT_OBJECT_VALUECHANGE, kValuePart);
}
