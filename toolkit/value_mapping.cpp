// Value arithmetic of the knob, the slider and the adjust panel; see value_mapping.h.
#include "toolkit/value_mapping.h"

#include <cmath>

namespace {

// A logarithmic mapping needs two positive limits; anything else maps linearly
// rather than into NaN.
bool MapsLogarithmically(const ValueRecord* value) {
    return (value->flags & kValueLogarithmic) != 0 && value->minimum > 0.0f &&
           value->maximum > 0.0f;
}

float Sweep(const ValueRecord* value) {
    return value->start - value->end + (value->end < value->start ? 0.0f : kTwoPi);
}

}  // namespace

RotaryGeometry SetUpRotaryMapping(ValueRecord* value, unsigned startDegrees, unsigned endDegrees) {
    value->current = value->defaultValue;
    value->start = static_cast<float>(startDegrees) * kRadiansPerDegree;
    value->end = static_cast<float>(endDegrees) * kRadiansPerDegree;
    const float sweep = Sweep(value);
    const float range = value->maximum - value->minimum;
    if (MapsLogarithmically(value)) {
        // Ratio per radian, chosen so that minimum · factor^sweep = maximum. Example: 20 to 20000
        // over 4.712 rad gives 1000^(1/4.712) ≈ 4.33.
        value->factor = static_cast<float>(
            std::pow(static_cast<double>(value->maximum) / value->minimum, 1.0 / sweep));
    } else if (range != 0.0f) {
        value->factor = sweep / range;
        value->inverseFactor = range / sweep;
    } else {
        value->factor = 0.0f;
        value->inverseFactor = 0.0f;
    }
    // The middle of the gap between end and start, measured clockwise from the start: a sweep of
    // 4.712 gives 4.712 + 0.785 = 5.498.
    return {sweep, sweep + (kTwoPi - sweep) * 0.5f};
}

float AngleOfValue(const ValueRecord* value, float x) {
    double travelled = 0.0;
    if (MapsLogarithmically(value)) {
        const double perRadian = std::log(static_cast<double>(value->factor));
        if (perRadian != 0.0 && x > 0.0f) {
            // A value of 0 or less, or a factor of 1, leaves travelled at 0, so the angle is the
            // start.
            travelled = std::log(static_cast<double>(x) / value->minimum) / perRadian;
        }
    } else {
        travelled = (static_cast<double>(x) - value->minimum) * value->factor;
    }
    // Subtracted because the value grows clockwise while angles grow counter-clockwise; one added
    // turn is enough, since travelled stays within the sweep for values inside the range.
    float angle = value->start - static_cast<float>(travelled);
    if (angle < 0.0f) {
        angle += kTwoPi;
    }
    return angle;
}

// The loops bring any distance into [0, 2π); the start angle itself gives 0.
float ClockwiseFromStart(const ValueRecord* value, float angle) {
    float distance = value->start - angle;
    while (distance < 0.0f) {
        distance += kTwoPi;
    }
    while (distance >= kTwoPi) {
        distance -= kTwoPi;
    }
    return distance;
}

float ValueOfAngle(const ValueRecord* value, float angle) {
    // Example: start 3.927 and angle 5.498 lie on either side of the zero axis, so the distance is
    // 3.927 + 2π - 5.498 = 4.712.
    const float distance =
        angle <= value->start ? value->start - angle : value->start + kTwoPi - angle;
    // The two ends give the limits exactly, whatever the rounding of the factors.
    if (distance <= 0.0f) {
        return value->minimum;
    }
    if (distance >= Sweep(value)) {
        return value->maximum;
    }
    double x;
    if (MapsLogarithmically(value)) {
        // Inverse of the mapping in AngleOfValue: minimum · factor^distance.
        x = std::pow(static_cast<double>(value->factor), distance) * value->minimum;
    } else {
        x = static_cast<double>(distance) * value->inverseFactor + value->minimum;
    }
    return ClampToRange(value, static_cast<float>(x));
}

int PointerAngleAt(const ValueRecord* value, const RotaryGeometry* geometry, int dx, int dy,
                   float* angle) {
    // The distance is computed in double so that large offsets do not overflow int. Inside 8
    // pixels the function returns before writing *angle.
    const double radius = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (radius <= kDeadCentreRadius) {
        return 0;
    }
    // acos gives only [0, π], the upper half. Where dy < 1 the angle is mirrored into the lower
    // half, so a point straight to the right gives 2π rather than 0.
    float theta = static_cast<float>(std::acos(dx / radius));
    if (dy < 1) {
        theta = kTwoPi - theta;
    }
    const float distance = ClockwiseFromStart(value, theta);
    if (distance > geometry->sweep) {
        // Inside the gap the nearer end wins. With sweep 4.712 and middle 5.498, a distance of 5.0
        // snaps to the end and 6.0 to the start.
        theta = distance > geometry->deadZoneMiddle ? value->start : value->end;
    }
    *angle = theta;
    return 1;
}

// Horizontal example: width 100, both offsets 5, thumb 10 give 5 and 100 - 5 - 10 = 85. Vertically
// y grows downward, so atMinimum is the larger number and the factor becomes negative.
TrackEnds SliderTrackEnds(bool horizontal, int width, int height, int minimumEndOffset,
                          int maximumEndOffset, int thumbWidth, int thumbHeight) {
    if (horizontal) {
        return {static_cast<float>(minimumEndOffset),
                static_cast<float>(width - maximumEndOffset - thumbWidth)};
    }
    return {static_cast<float>(height - minimumEndOffset - thumbHeight),
            static_cast<float>(maximumEndOffset)};
}

void SetUpTrackMapping(ValueRecord* value, TrackEnds track) {
    value->current = value->defaultValue;
    value->start = track.atMinimum;
    value->end = track.atMaximum;
    value->factor = 0.0f;
    value->inverseFactor = 0.0f;
    // Computed in double so that limits far apart cannot overflow float; isfinite also stops
    // infinite or NaN limits.
    const double range = static_cast<double>(value->maximum) - value->minimum;
    const double length = static_cast<double>(track.atMaximum) - track.atMinimum;
    // An empty range or track maps nowhere rather than into infinities.
    if ((value->flags & kValueLogarithmic) || range == 0.0 || length == 0.0 ||
        !std::isfinite(range)) {
        return;
    }
    // Example: track 5 to 85 (80 px) and range 0 to 10 give 8 pixels per unit and 0.125 units per
    // pixel.
    value->factor = static_cast<float>(length / range);
    value->inverseFactor = static_cast<float>(range / length);
}

float PositionOfValue(const ValueRecord* value, float x) {
    if (value->flags & kValueLogarithmic) {
        return 0.0f;
    }
    // With the track above, 2.5 maps to 2.5 · 8 + 5 = 25.
    return static_cast<float>((static_cast<double>(x) - value->minimum) * value->factor +
                              value->start);
}

float ValueOfPosition(const ValueRecord* value, float position) {
    // An inverse factor of 0 is how SetUpTrackMapping marks a record it did not map.
    if (value->inverseFactor == 0.0f || (value->flags & kValueLogarithmic)) {
        return value->current;
    }
    // The two ends give the limits exactly, whatever the rounding of the factors.
    if (position == value->start) {
        return value->minimum;
    }
    if (position == value->end) {
        return value->maximum;
    }
    const double x =
        value->minimum + (static_cast<double>(position) - value->start) * value->inverseFactor;
    return ClampToRange(value, static_cast<float>(x));
}

float SteppedValue(const ValueRecord* value, int steps) {
    double x;
    if (MapsLogarithmically(value)) {
        // For a logarithmic record the step is a ratio: current 100, step 2, steps -1 give 50.
        // Linearly, 0.5 with step 0.1 and 3 steps gives 0.8.
        x = value->current * std::pow(static_cast<double>(value->step), steps);
    } else {
        x = value->current + static_cast<double>(value->step) * steps;
    }
    return ClampToRange(value, static_cast<float>(x));
}

int StepRepeatMultiplier(int repeatCount) {
    if (repeatCount <= 4) {
        return 0;
    }
    if (repeatCount < 21) {
        return 2;
    }
    return repeatCount < 41 ? 5 : 10;
}

float DecibelsOf(float linear) {
    // Written as a negated comparison so that NaN, zero and negatives all give minus infinity.
    if (!(linear > 0.0f)) {
        return -INFINITY;
    }
    // Example: 0.5 gives 20 · log10 0.5 ≈ -6.02 dB; LinearOfDecibels turns -6.02 back into
    // 10^-0.301 ≈ 0.5.
    return static_cast<float>(20.0 * std::log10(static_cast<double>(linear)));
}

float LinearOfDecibels(float decibels) {
    return static_cast<float>(std::pow(10.0, decibels * 0.05));
}

PanelResolution PanelResolutionForSpan(float span) {
    double exponent = 0.0;
    if (span > 0.0f && std::isfinite(span)) {
        exponent = std::log10(static_cast<double>(span));
        // An exact power of ten must not round up for a last-bit error.
        const double nearest = std::round(exponent);
        if (std::fabs(exponent - nearest) < 1e-6) {
            exponent = nearest;
        }
        exponent = exponent >= 0.0 ? std::ceil(exponent) : std::floor(exponent);
    }
    const int c = static_cast<int>(exponent);
    const double d = std::pow(10.0, c);
    int decimals = 6 - c;
    decimals = decimals < 1 ? 1 : (decimals > 5 ? 5 : decimals);
    return {static_cast<float>(d * 0.001), static_cast<float>(d * 0.00001),
            static_cast<float>(d * 1e-7), decimals};
}
