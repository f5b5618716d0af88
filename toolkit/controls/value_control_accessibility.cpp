// The knob and the slider as a screen reader meets them: a slider named by
// the window text whose value reads as the control shows it, and typed as
// the control's typed entry takes it; see value_control.h.
#include "toolkit/controls/value_control.h"

#include "toolkit/accessible.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kTypedEntryKinds =
    kValueTypedNumber | kValueTypedInDialog | kValueDecibels | kValueTypedReciprocal;

bool TypedEntryAllowed(const ValueControl* control) {
    return control->typedEntryAllowed && (control->style & kTypedEntryKinds) != 0;
}

// A decibel text holds digits, or the silence the control shows as "- inf".
bool HoldsDecibels(const char* text) {
    float ignored = 0.0f;
    if (ReadAccessibleNumber(text, &ignored)) {
        return true;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if ((p[0] | 0x20) == 'i' && (p[1] | 0x20) == 'n' && (p[2] | 0x20) == 'f') {
            return true;
        }
    }
    return false;
}

}  // namespace

void DescribeValueControl(const ValueControl* control, AccessiblePart* out) {
    out->role = ROLE_SYSTEM_SLIDER;
    out->state = STATE_SYSTEM_FOCUSABLE;
    if (!control->enabled) {
        out->state |= STATE_SYSTEM_UNAVAILABLE;
    }
    GetWindowTextA(control->window, out->name, sizeof(out->name));
    FormatControlValue(control, control->value->current, ValueDecimals(control->value), out->value,
                       sizeof(out->value));
    if (control->style & kValueDecibels) {
        std::snprintf(out->description, sizeof(out->description), "decibels");
    }
}

int SetValueControlFromText(const ValueControl* control, const char* text) {
    if (!TypedEntryAllowed(control)) {
        return 0;
    }
    float value = 0.0f;
    if (control->style & kValueDecibels) {
        if (!HoldsDecibels(text)) {
            return 0;
        }
        value = LinearFromDecibelText(text);
    } else if (!ReadAccessibleNumber(text, &value)) {
        return 0;
    }
    return SetControlValueAsGesture(control, value, 1);
}
