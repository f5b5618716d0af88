// The value arithmetic behind the knob, the slider and the adjust panel, on
// its own (it also runs natively under the sanitizers).
#include "toolkit/value_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Angles here run counterclockwise from the right, in radians, with 90 degrees at the top, so a
// figure in degrees times kDegree gives the expected angle.
constexpr float kDegree = kRadiansPerDegree;

// A zeroed record, so its flags mean linear; current stays 0 until a set-up call copies the
// default into it.
ValueRecord Linear(float minimum, float maximum, float defaultValue, float step = 1.0f) {
    ValueRecord value = {};
    value.minimum = minimum;
    value.maximum = maximum;
    value.defaultValue = defaultValue;
    value.step = step;
    return value;
}

ValueRecord Logarithmic(float minimum, float maximum, float defaultValue, float ratio) {
    // The step slot carries the ratio, which stepping multiplies by instead of adding.
    ValueRecord value = Linear(minimum, maximum, defaultValue, ratio);
    value.flags = kValueLogarithmic;
    return value;
}

// Going clockwise from 225 to 315 through the top lowers the angle by 270 degrees, so 90 of 270, a
// third of the way, sits at 225 - 90 = 135, and the midpoint 135 sits at 90.
TEST(RotaryMapping, From225To315SweepsThreeQuartersClockwiseThroughTheTop) {
    ValueRecord value = Linear(0.0f, 270.0f, 90.0f);
    const RotaryGeometry geometry = SetUpRotaryMapping(&value, 225, 315);
    EXPECT_EQ(90.0f, value.current);
    EXPECT_NEAR(270 * kDegree, geometry.sweep, 1e-5);
    EXPECT_NEAR(315 * kDegree, geometry.deadZoneMiddle, 1e-5);  // straight down, 45 degrees on
    const struct {
        float value;
        float degrees;
    } cases[] = {
        {0.0f, 225},    // minimum down-left
        {90.0f, 135},   // clockwise: up-left
        {135.0f, 90},   // the top
        {270.0f, 315},  // maximum down-right
    };
    // Each case is checked both ways: value to angle, then that angle back to the value.
    for (const auto& c : cases) {
        const float angle = AngleOfValue(&value, c.value);
        EXPECT_NEAR(c.degrees * kDegree, angle, 1e-4) << c.value;
        EXPECT_NEAR(c.value, ValueOfAngle(&value, angle), 1e-3) << c.degrees;
    }
}

TEST(RotaryMapping, WrapsPastZeroDegrees) {
    // From 45 degrees clockwise to 135: through 0, 270 (the bottom) and 180.
    ValueRecord value = Linear(0.0f, 1.0f, 0.0f);
    const RotaryGeometry geometry = SetUpRotaryMapping(&value, 45, 135);
    EXPECT_NEAR(270 * kDegree, geometry.sweep, 1e-5);
    // A third of the range is 90 degrees clockwise from 45, which is -45 and is reported as 315;
    // half the range is 135 degrees on, -90, reported as 270.
    EXPECT_NEAR(315 * kDegree, AngleOfValue(&value, 1.0f / 3.0f), 1e-4);
    EXPECT_NEAR(270 * kDegree, AngleOfValue(&value, 0.5f), 1e-4);
    EXPECT_NEAR(0.5f, ValueOfAngle(&value, 270 * kDegree), 1e-5);
    EXPECT_EQ(1.0f, ValueOfAngle(&value, 135 * kDegree)) << "the end gives the maximum exactly";
    EXPECT_EQ(0.0f, ValueOfAngle(&value, 45 * kDegree));
}

TEST(RotaryMapping, LogarithmicPutsTheGeometricMeanHalfway) {
    ValueRecord value = Logarithmic(20.0f, 20000.0f, 1000.0f, 1.1f);
    SetUpRotaryMapping(&value, 225, 315);
    // The angle follows log(v / 20) / log(1000): the geometric mean, about 632.5, is halfway, at
    // 90, and the angle 135, a third of the way, gives 20 × 1000^(1/3) = 200.
    EXPECT_NEAR(90 * kDegree, AngleOfValue(&value, std::sqrt(20.0f * 20000.0f)), 1e-4);
    EXPECT_NEAR(225 * kDegree, AngleOfValue(&value, 20.0f), 1e-4);
    EXPECT_NEAR(315 * kDegree, AngleOfValue(&value, 20000.0f), 1e-4);
    EXPECT_NEAR(200.0f, ValueOfAngle(&value, 135 * kDegree), 0.05f);
    EXPECT_EQ(20000.0f, ValueOfAngle(&value, 315 * kDegree));
}

TEST(RotaryMapping, DegenerateRangesGiveNoNaN) {
    // With minimum equal to maximum there is no span to divide by, and the angle is the start; a
    // logarithmic range from 0 has no logarithm at its minimum, yet all three calls must still
    // give numbers.
    ValueRecord flat = Linear(3.0f, 3.0f, 3.0f);
    SetUpRotaryMapping(&flat, 225, 315);
    EXPECT_NEAR(225 * kDegree, AngleOfValue(&flat, 3.0f), 1e-5);
    ValueRecord badLog = Logarithmic(0.0f, 10.0f, 1.0f, 2.0f);  // no logarithm of 0
    SetUpRotaryMapping(&badLog, 225, 315);
    EXPECT_FALSE(std::isnan(AngleOfValue(&badLog, 1.0f)));
    EXPECT_FALSE(std::isnan(ValueOfAngle(&badLog, 1.0f)));
    EXPECT_FALSE(std::isnan(SteppedValue(&badLog, 1)));
}

TEST(PointerAngle, IgnoresTheCentreAndSnapsInTheDeadZone) {
    // The lambda's sine makes dy grow upward; PointerAngleAt returns 0 and leaves the angle alone
    // for a pointer too near the centre, here at distance 8 or about 7.8, and takes one at 9.
    ValueRecord value = Linear(0.0f, 1.0f, 0.5f);
    const RotaryGeometry geometry = SetUpRotaryMapping(&value, 225, 315);
    const auto at = [&](double degrees, double radius, float* angle) {
        const int dx = static_cast<int>(std::lround(radius * std::cos(degrees * kDegree)));
        const int dy = static_cast<int>(std::lround(radius * std::sin(degrees * kDegree)));
        return PointerAngleAt(&value, &geometry, dx, dy, angle);
    };
    float angle = -1.0f;
    EXPECT_EQ(0, PointerAngleAt(&value, &geometry, 8, 0, &angle));
    EXPECT_EQ(0, PointerAngleAt(&value, &geometry, 5, -6, &angle));
    EXPECT_EQ(-1.0f, angle) << "untouched within the dead centre";
    EXPECT_EQ(1, PointerAngleAt(&value, &geometry, 9, 0, &angle));
    EXPECT_NEAR(kTwoPi, angle, 1e-5) << "on the axis to the right";
    // Points in the 90-degree gap clockwise from the end at 315 to the start at 225 snap to the
    // nearer end along the gap: 300 is still on the end's side, while 265 is past the middle at
    // 270; 0.03 covers rounding to whole pixels at radius 40.
    const struct {
        double degrees;
        double expected;
    } cases[] = {
        {90, 90},    // the top: inside the sweep
        {200, 200},  // inside, near the start
        {320, 320},  // just before the end (315)
        {300, 315},  // before the dead zone's middle (270): still the end
        {265, 225},  // past the middle: the start
        {230, 225},  // just before the start
    };
    for (const auto& c : cases) {
        ASSERT_EQ(1, at(c.degrees, 40, &angle)) << c.degrees;
        EXPECT_NEAR(c.expected * kDegree, angle, 0.03) << c.degrees;
    }
}

TEST(TrackMapping, PutsTheMinimumLeftOrAtTheBottomBetweenTheEndOffsets) {
    // A 200 x 30 horizontal and a 30 x 200 vertical track, offsets 5 and 15, thumb 10 x 20.
    const TrackEnds across = SliderTrackEnds(true, 200, 30, 5, 15, 10, 20);
    EXPECT_EQ(5.0f, across.atMinimum);
    EXPECT_EQ(175.0f, across.atMaximum);  // 200 - 15 - the thumb's width
    const TrackEnds down = SliderTrackEnds(false, 30, 200, 5, 15, 20, 10);
    EXPECT_EQ(185.0f, down.atMinimum);  // 200 - 5 - the thumb's height
    EXPECT_EQ(15.0f, down.atMaximum);

    // Position runs linearly from atMinimum to atMaximum: 25 of 100 gives 10 + 25 = 35, or 110 -
    // 25 = 85 going upward; 2 in the inverted 10..0 is 80 percent along, giving 80; 1 in -1..1
    // gives the far end, 200.
    const struct {
        ValueRecord value;
        TrackEnds track;
        float x;
        float position;
    } cases[] = {
        {Linear(0.0f, 100.0f, 50.0f), {10.0f, 110.0f}, 25.0f, 35.0f},
        {Linear(0.0f, 100.0f, 50.0f), {110.0f, 10.0f}, 25.0f, 85.0f},  // vertical: upward
        {Linear(10.0f, 0.0f, 5.0f), {0.0f, 100.0f}, 2.0f, 80.0f},      // inverted range
        {Linear(-1.0f, 1.0f, 0.0f), {0.0f, 200.0f}, 1.0f, 200.0f},
    };
    for (auto c : cases) {
        SetUpTrackMapping(&c.value, c.track);
        // Track set-up also copies the default into current, and the two track ends map back to
        // the exact minimum and maximum.
        EXPECT_EQ(c.value.defaultValue, c.value.current);
        EXPECT_FLOAT_EQ(c.position, PositionOfValue(&c.value, c.x)) << c.x;
        EXPECT_FLOAT_EQ(c.x, ValueOfPosition(&c.value, c.position)) << c.position;
        EXPECT_EQ(c.value.minimum, ValueOfPosition(&c.value, c.track.atMinimum));
        EXPECT_EQ(c.value.maximum, ValueOfPosition(&c.value, c.track.atMaximum));
    }
}

TEST(TrackMapping, ClampsToTheSortedRangeAndMapsNothingIntoInfinities) {
    // Positions off the track clamp to the range taken low to high, so the inverted record gives
    // 10 before its start and 0 past its end.
    ValueRecord inverted = Linear(10.0f, 0.0f, 5.0f);
    SetUpTrackMapping(&inverted, {0.0f, 100.0f});
    EXPECT_EQ(10.0f, ValueOfPosition(&inverted, -30.0f));
    EXPECT_EQ(0.0f, ValueOfPosition(&inverted, 130.0f));

    // No range, no track, a logarithmic record: the value stays where it is.
    ValueRecord flat = Linear(3.0f, 3.0f, 3.0f);
    SetUpTrackMapping(&flat, {0.0f, 100.0f});
    ValueRecord noTrack = Linear(0.0f, 1.0f, 0.5f);
    SetUpTrackMapping(&noTrack, {40.0f, 40.0f});
    ValueRecord logarithmic = Logarithmic(20.0f, 20000.0f, 1000.0f, 2.0f);
    SetUpTrackMapping(&logarithmic, {0.0f, 100.0f});
    // For these three records ValueOfPosition returns current whatever the position, and
    // PositionOfValue stays finite instead of dividing by a zero span or track.
    for (const ValueRecord* value : {&flat, &noTrack, &logarithmic}) {
        EXPECT_EQ(value->current, ValueOfPosition(value, 77.0f));
        EXPECT_TRUE(std::isfinite(PositionOfValue(value, value->current)));
    }
    EXPECT_EQ(0.0f, PositionOfValue(&logarithmic, 1000.0f)) << "not mapped: position 0";
}

TEST(Stepping, AddsOrMultipliesAndStopsAtTheEnds) {
    // Linear steps add count × step and then clamp: 5 + 1.5 = 6.5; 5 + 5.5 passes 10 and gives 10;
    // 5 - 10 gives 0.
    ValueRecord linear = Linear(0.0f, 10.0f, 5.0f, 0.5f);
    SetUpRotaryMapping(&linear, 225, 315);
    EXPECT_EQ(6.5f, SteppedValue(&linear, 3));
    EXPECT_EQ(10.0f, SteppedValue(&linear, 11));
    EXPECT_EQ(0.0f, SteppedValue(&linear, -20));
    // Logarithmic steps multiply by ratio^count: 100 × 8 = 800, 100 / 4 = 25, 100 / 8 = 12.5
    // clamps to 20, and 100 × 1024 clamps to 20000.
    ValueRecord logarithmic = Logarithmic(20.0f, 20000.0f, 100.0f, 2.0f);
    SetUpRotaryMapping(&logarithmic, 225, 315);
    EXPECT_FLOAT_EQ(800.0f, SteppedValue(&logarithmic, 3));
    EXPECT_FLOAT_EQ(25.0f, SteppedValue(&logarithmic, -2));
    EXPECT_EQ(20.0f, SteppedValue(&logarithmic, -3));
    EXPECT_EQ(20000.0f, SteppedValue(&logarithmic, 10));
    ValueRecord inverted = Linear(10.0f, 0.0f, 1.0f);  // a slider may give its limits reversed
    // No set-up call is made here, and 1 - 5 = -4 clamps to 0, the lower of the reversed limits.
    EXPECT_EQ(0.0f, SteppedValue(&inverted, -5));
}

TEST(StepRepeat, FiveQuietTicksThenTwoFiveAndTen) {
    // Counts 0 to 4 give 0, 5 to 20 give 2, 21 to 40 give 5, and 41 and far beyond give 10, as the
    // checks at each boundary show.
    const int expected[] = {0, 0, 0, 0, 0, 2, 2};
    for (int count = 0; count < 7; ++count) {
        EXPECT_EQ(expected[count], StepRepeatMultiplier(count)) << count;
    }
    EXPECT_EQ(2, StepRepeatMultiplier(20));
    EXPECT_EQ(5, StepRepeatMultiplier(21));
    EXPECT_EQ(5, StepRepeatMultiplier(40));
    EXPECT_EQ(10, StepRepeatMultiplier(41));
    EXPECT_EQ(10, StepRepeatMultiplier(100000));
}

TEST(Decibels, AreTwentyTimesTheLogarithm) {
    // 20 × log10(0.5) = -6.0206; 0 has no finite logarithm and gives an infinity; LinearOfDecibels
    // undoes the mapping.
    EXPECT_FLOAT_EQ(-6.0206f, DecibelsOf(0.5f));
    EXPECT_FLOAT_EQ(20.0f, DecibelsOf(10.0f));
    EXPECT_TRUE(std::isinf(DecibelsOf(0.0f)));
    EXPECT_FLOAT_EQ(0.5f, LinearOfDecibels(-6.0206f));
}

TEST(PanelResolution, FollowsThePowerOfTenAboveTheSpan) {
    const struct {
        float span;
        float coarse;
        int decimals;
    } cases[] = {
        {1.0f, 0.001f, 5},         // c = 0
        {19980.0f, 100.0f, 1},     // 20 .. 20000: c = 5
        {100.0f, 0.1f, 4},         // an exact power stays
        {0.05f, 0.00001f, 5},      // c = -2, decimals clamped
        {0.0f, 0.001f, 5},         // no span: as 1
        {3.0e9f, 10000000.0f, 1},  // c = 10, decimals clamped
    };
    for (const auto& c : cases) {
        // In each row the medium and fine steps are checked as a hundredth and a ten-thousandth of
        // the coarse one, and the expected decimals stay between 1 and 5.
        const PanelResolution resolution = PanelResolutionForSpan(c.span);
        EXPECT_FLOAT_EQ(c.coarse, resolution.coarse) << c.span;
        EXPECT_FLOAT_EQ(c.coarse / 100.0f, resolution.medium) << c.span;
        EXPECT_FLOAT_EQ(c.coarse / 10000.0f, resolution.fine) << c.span;
        EXPECT_EQ(c.decimals, resolution.decimals) << c.span;
    }
}

}  // namespace
