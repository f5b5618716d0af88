// The slider as a screen reader meets it: a slider named by its window text,
// whose value reads as the slider shows it and may be typed where typed
// entry is allowed (see value_control.h).
#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/slider_internal.h"

namespace {

int ModelPartCount(HWND) {
    return 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    auto* slider = RecordOf<SliderRecord>(window);
    if (slider == nullptr || part != 0) {
        return 0;
    }
    const ValueControl control = SliderValueControl(slider);
    DescribeValueControl(&control, out);
    return 1;
}

int ModelSetValue(HWND window, int part, const char* text) {
    auto* slider = RecordOf<SliderRecord>(window);
    if (slider == nullptr || part != 0 || slider->dragging) {
        return 0;
    }
    const ValueControl control = SliderValueControl(slider);
    return SetValueControlFromText(&control, text);
}

const AccessibleModel kSliderModel = {ModelPartCount, ModelDescribe, nullptr, ModelSetValue,
                                      nullptr};

}  // namespace

LRESULT SliderAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kSliderModel);
}
