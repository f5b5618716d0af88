// The rotary knob: a bitmap face with a drawn pointer that edits one value
// between a minimum and a maximum by mouse (three modes), wheel, keys, typed
// entry, predefined values and the precision adjust panel. Any window creates
// one from a filled KnobRecord passed as lpCreateParams.
#pragma once

#include "toolkit/controls/control_class.h"
#include "toolkit/controls/value_control.h"
#include "toolkit/controls/value_record.h"
#include "toolkit/notify.h"

#include <windows.h>

#include <cstdint>

extern const ControlClass kKnobClass;

// Face styles.
constexpr uint32_t kKnobRoundFace = 1;  // drawn through the disc mask

// Style flags of a knob.
// The face bitmap is a picture of the owner's whole background.
constexpr uint32_t kKnobFaceFromBackground = 0x40000;
constexpr uint32_t kKnobSpringBack = 0x80000;  // back to the default on release
constexpr uint32_t kKnobEntryNumber = kValueTypedNumber;
constexpr uint32_t kKnobEntryDialog = kValueTypedInDialog;
constexpr uint32_t kKnobDecibels = kValueDecibels;  // texts and typed entry in decibels
constexpr uint32_t kKnobEntryReciprocal = kValueTypedReciprocal;
// No Insert, Ctrl+click, middle click, panel or "Value Editing" menu section.
constexpr uint32_t kKnobNoValueEditing = kValueNoEditing;
constexpr uint32_t kKnobPointerFromInnerRadius = 0x8000000;

// The knob's own commands (WM_COMMAND, low word of wParam), beside the
// shared ones of control_record.h and value_control.h.
enum KnobCommand : uint16_t {
    kKnobCommandUpAndDown = 10,    // "Rot_Mode" 0
    kKnobCommandTurnByRight = 11,  // "Rot_Mode" 1
    kKnobCommandAngular = 12,      // "Rot_Mode" 2
    kKnobCommandToggleMoves = 20,  // "Rot_Move"
};

// Timer of the latency and of the step-mode repeat.
constexpr UINT_PTR kKnobTimer = 109;

// The creator fills the fields marked "creator" and passes the record's
// address as lpCreateParams; the knob keeps a copy and fills the others.
struct KnobRecord {
    HWND owner;  // creator: gets forwarded keys; parent of the entry pop-ups
    HWND window;
    int32_t x;  // face position in the owner's client area (from WM_MOVE)
    int32_t y;
    uint16_t id;  // creator: low word of every notification code
    int32_t enabled;
    int32_t focused;
    int32_t dragging;
    int32_t faceWidth;      // creator: also the round mask's diameter
    int32_t faceHeight;     // creator
    HBITMAP face;           // creator
    HBITMAP pressed;        // creator: shown while dragging; null = the face
    HBITMAP disabled;       // creator: null = a cross over the face
    uint16_t startDegrees;  // creator: angle of the minimum
    uint16_t endDegrees;    // creator: angle of the maximum
    uint32_t faceStyle;     // creator: kKnobRoundFace or rectangular
    uint32_t style;         // creator: kKnob... flags
    int32_t centreX;        // creator: pointer centre relative to the face
    int32_t centreY;
    NotifyTarget target;         // creator
    ValueRecord value;           // creator: range, default, step, decimals, flags
    int32_t pointerLength;       // creator
    int32_t pointerWidth;        // creator
    int32_t pointerInnerRadius;  // creator: with kKnobPointerFromInnerRadius
    uint16_t pointerPen;         // creator: pen table index
    uint16_t pointerBrush;       // creator: brush table index
    float shownAngle;            // radians, where the pointer is drawn
    float sweep;
    float deadZoneMiddle;
    float referenceAngle;  // angle of the value at creation
    int32_t lastX;
    int32_t lastY;
    HBITMAP mask;
    uint16_t predefinedCount;                          // creator: 0 to 16
    PredefinedValue predefined[kMaxPredefinedValues];  // creator
    uint32_t timer;
    int32_t movesArmed;
    int32_t repeatCount;
    int32_t repeatStep;
    int32_t margin;  // creator: free border around the face
    int32_t moveGuard;
};
