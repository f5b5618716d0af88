// The value a knob or slider edits, its range and its mapping to angles or
// pixels, and the predefined values of their menus. The creator fills these
// records; the control computes the mapping fields at creation.
#pragma once

#include <cstddef>
#include <cstdint>

// Flags of a ValueRecord.
constexpr uint32_t kValueLogarithmic = 0x10000000u;
constexpr uint32_t kValuePositiveStep = 0x10000u;  // slider only

struct ValueRecord {
    float minimum;
    float maximum;
    float defaultValue;
    float current;  // set to the default at creation
    float step;     // increment per step; a ratio per step for a logarithmic record
    uint32_t decimals;  // low byte: decimals shown
    uint32_t flags;
    float start;  // mapping: radians for the knob, pixels for the slider
    float end;
    float factor;
    float inverseFactor;
};
static_assert(sizeof(ValueRecord) == 44, "eleven 32-bit fields");
static_assert(offsetof(ValueRecord, flags) == 24, "flags after the decimals word");

inline int ValueDecimals(const ValueRecord* value) {
    return static_cast<int>(value->decimals & 0xFF);
}
// The range sorted: a record may give its minimum above its maximum.
inline float ValueLow(const ValueRecord* value) {
    return value->minimum < value->maximum ? value->minimum : value->maximum;
}
inline float ValueHigh(const ValueRecord* value) {
    return value->minimum < value->maximum ? value->maximum : value->minimum;
}
inline int ValueInRange(const ValueRecord* value, float x) {
    return x >= ValueLow(value) && x <= ValueHigh(value) ? 1 : 0;
}
inline float ClampToRange(const ValueRecord* value, float x) {
    return x < ValueLow(value) ? ValueLow(value) : (x > ValueHigh(value) ? ValueHigh(value) : x);
}

constexpr int kPredefinedLabelSize = 128;
constexpr int kMaxPredefinedValues = 16;

// One entry of a knob's or slider's "Predefined value(s)" menu column.
struct PredefinedValue {
    char label[kPredefinedLabelSize];
    float value;
};
static_assert(sizeof(PredefinedValue) == 132, "label then value");
