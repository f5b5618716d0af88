// The knob as a screen reader meets it: a slider named by its window text,
// whose value reads as the knob shows it and may be typed where typed entry
// is allowed (see value_control.h).
#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob_internal.h"

namespace {

int ModelPartCount(HWND) {
    return 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    auto* knob = RecordOf<KnobRecord>(window);
    if (knob == nullptr || part != 0) {
        return 0;
    }
    const ValueControl control = KnobValueControl(knob);
    DescribeValueControl(&control, out);
    return 1;
}

int ModelSetValue(HWND window, int part, const char* text) {
    auto* knob = RecordOf<KnobRecord>(window);
    if (knob == nullptr || part != 0 || knob->dragging) {
        return 0;
    }
    const ValueControl control = KnobValueControl(knob);
    return SetValueControlFromText(&control, text);
}

const AccessibleModel kKnobModel = {ModelPartCount, ModelDescribe, nullptr, ModelSetValue, nullptr};

}  // namespace

LRESULT KnobAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kKnobModel);
}
