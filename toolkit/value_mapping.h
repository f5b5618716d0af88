// The arithmetic of the value controls, free of any window: a knob's value to
// angle mapping (linear or logarithmic, any start and end angle), the pointer
// angle under the mouse with the dead zone, a slider's value to pixel
// mapping, stepping a value, the step-mode repeat schedule, decibels and the
// adjust panel's scale resolutions.
#pragma once

#include "toolkit/controls/value_record.h"

#include <cstdint>

constexpr float kTwoPi = 6.2831855f;
constexpr float kRadiansPerDegree = 0.017453292f;

// Angles are counter-clockwise from the positive x axis (screen y pointing
// down); a knob's value grows clockwise from its start angle.
struct RotaryGeometry {
    float sweep;           // radians from start to end, clockwise
    float deadZoneMiddle;  // clockwise from the start: sweep + (2 pi - sweep) / 2
};

// Sets the record's start, end, factor and inverse factor from the two angles
// in degrees, and its current value to the default.
RotaryGeometry SetUpRotaryMapping(ValueRecord* value, unsigned startDegrees, unsigned endDegrees);
// The angle of a value, in [0, 2 pi].
float AngleOfValue(const ValueRecord* value, float x);
// The value at an angle, kept inside the range.
float ValueOfAngle(const ValueRecord* value, float angle);
// Clockwise distance from the start angle to the angle, in (0, 2 pi].
float ClockwiseFromStart(const ValueRecord* value, float angle);

// Within this distance of the centre the mouse points nowhere.
constexpr int kDeadCentreRadius = 8;
// The pointer angle for a mouse offset (dx right, dy up) from the knob's
// centre: inside the dead zone it snaps to the end until the zone's middle,
// then to the start. 0 within the dead centre (angle untouched), else 1.
int PointerAngleAt(const ValueRecord* value, const RotaryGeometry* geometry, int dx, int dy,
                   float* angle);

// A slider's track: where the thumb's leading edge stands at the minimum and
// at the maximum. Horizontal: the minimum at the left; vertical: at the bottom.
struct TrackEnds {
    float atMinimum;
    float atMaximum;
};
TrackEnds SliderTrackEnds(bool horizontal, int width, int height, int minimumEndOffset,
                          int maximumEndOffset, int thumbWidth, int thumbHeight);
// Sets the record's start and end to the track's ends, its factor and inverse
// factor (pixels per value and back; none for a logarithmic record, which the
// slider does not map), and its current value to the default.
void SetUpTrackMapping(ValueRecord* value, TrackEnds track);
// The thumb's position for a value: 0 for a logarithmic record.
float PositionOfValue(const ValueRecord* value, float x);
// The value at a thumb position, kept inside the sorted range; the current
// value where there is no mapping (a logarithmic record, an empty range or a
// track without length).
float ValueOfPosition(const ValueRecord* value, float position);

// The value n steps away (a ratio per step for a logarithmic record), kept
// inside the sorted range.
float SteppedValue(const ValueRecord* value, int steps);

// Step mode: how many steps a repeat tick makes after `repeatCount` earlier
// ticks (0 for the first five, then 2, from 21 on 5, from 41 on 10).
int StepRepeatMultiplier(int repeatCount);

// Decibel display: levels below this show as minus infinity.
constexpr float kDecibelFloor = -500.0f;
float DecibelsOf(float linear);
float LinearOfDecibels(float decibels);

// The adjust panel's value per scale row in its three columns, and the
// decimals of its labels, for a range of that span.
struct PanelResolution {
    float coarse;
    float medium;
    float fine;
    int decimals;
};
PanelResolution PanelResolutionForSpan(float span);
