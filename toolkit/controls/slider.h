// The slider: a thumb moved along a straight track, horizontal or vertical,
// that edits one value between two limits (in either order) by mouse, wheel,
// keys, typed entry, predefined values and the precision adjust panel. Any
// window creates one from a filled SliderRecord passed as lpCreateParams.
#pragma once

#include "toolkit/controls/control_class.h"
#include "toolkit/controls/value_control.h"
#include "toolkit/controls/value_record.h"
#include "toolkit/notify.h"

#include <windows.h>

#include <cstdint>

extern const ControlClass kSliderClass;

// Thumb styles.
constexpr uint32_t kSliderRoundThumb = 1;  // a thumb bitmap drawn through the disc mask

// Style flags of a slider.
constexpr uint32_t kSliderHorizontal = 0x10000;  // else vertical, the minimum at the bottom
// Value changes never move the thumb or repaint the slider; a vertical one
// draws its marker.
constexpr uint32_t kSliderFixedThumb = 0x20000;
constexpr uint32_t kSliderEntryNumber = kValueTypedNumber;
constexpr uint32_t kSliderEntryDialog = kValueTypedInDialog;
constexpr uint32_t kSliderDecibels = kValueDecibels;  // texts and typed entry in decibels
constexpr uint32_t kSliderEntryReciprocal = kValueTypedReciprocal;
// No adjust panel and no "Value Editing" menu section; typed entry stays.
constexpr uint32_t kSliderNoPanel = kValueNoEditing;

// The slider's own commands (WM_COMMAND, low word of wParam), beside the
// shared ones of control_record.h and value_control.h.
enum SliderCommand : uint16_t {
    kSliderCommandToggleCapture = 10,        // "S_capture"
    kSliderCommandToggleSetToPosition = 12,  // "S_settopos"
};

// Timer of the latency and of the step-mode repeat.
constexpr UINT_PTR kSliderTimer = 110;

// The creator fills the fields marked "creator" and passes the record's
// address as lpCreateParams; the slider keeps a copy and fills the others.
struct SliderRecord {
    HWND owner;  // creator: gets forwarded keys; parent of the entry pop-ups
    HWND window;
    int32_t x;    // creator: the slider in the owner's client area, for the value tip
    int32_t y;    // creator
    uint16_t id;  // creator: low word of every notification code
    int32_t enabled;
    int32_t focused;
    int32_t dragging;
    int32_t width;               // creator: pixels of the window
    int32_t height;              // creator
    HBITMAP background;          // creator: the track, drawn at (0, 0)
    HBITMAP pressedBackground;   // creator: shown while dragging; null = the background
    HBITMAP disabledBackground;  // creator: null = the background and a cross
    uint16_t minimumEndOffset;   // creator: window edge to the thumb at the minimum
    uint16_t maximumEndOffset;   // creator: at the maximum end
    uint32_t thumbStyle;         // creator: kSliderRoundThumb or plain
    uint32_t style;              // creator: kSlider... flags
    int32_t crossOffset;         // creator: the thumb's edge across the track; x of the entry point
    int32_t entryY;              // creator: y of the entry point
    NotifyTarget target;         // creator
    ValueRecord value;           // creator: start and end become the track's pixel ends
    ValueRecord marker;          // creator: its default is where the marker stands
    HBITMAP thumb;               // creator: null = a rectangle in the thumb pen and brush
    HBITMAP markerBitmap;        // creator: drawn by fixed-thumb vertical sliders
    int32_t thumbWidth;          // creator: also the round mask's diameter
    int32_t thumbHeight;         // creator
    uint16_t thumbPen;           // creator: pen table index
    uint16_t thumbBrush;         // creator: brush table index
    float thumbPosition;         // pixels along the track of the thumb's leading edge
    float markerPosition;
    int32_t lastX;
    int32_t lastY;
    HBITMAP mask;
    uint16_t predefinedCount;                          // creator: 0 to 16
    PredefinedValue predefined[kMaxPredefinedValues];  // creator
    uint32_t timer;
    int32_t movesArmed;
    int32_t repeatStep;
    int32_t repeatCount;
};
