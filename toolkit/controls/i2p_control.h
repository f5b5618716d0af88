// Buttons, switches and multi-state selectors: one window class that shows
// one of several bitmaps and reports presses to its owner.
#pragma once

#include "toolkit/controls/control_class.h"
#include "toolkit/notify.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

extern const ControlClass kI2pClass;

// The kind: the style bits under kI2pKindMask.
constexpr uint32_t kI2pSelector = 0x100;
constexpr uint32_t kI2pPushButton = 0x1000;
constexpr uint32_t kI2pSwitch = 0x2000;
constexpr uint32_t kI2pSetButton = 0x8000;
constexpr uint32_t kI2pKindMask = 0xB100;
// Options.
constexpr uint32_t kI2pNoFocusMark = 0x4000;
constexpr uint32_t kI2pHorizontal = 0x10000;  // a selector's cells run left to right
constexpr uint32_t kI2pRepeat = 0x20000;      // a push button repeats while held
constexpr uint32_t kI2pConstantRate = 0x40000;

constexpr uint32_t kI2pRoundFace = 1;  // face style: drawn through the disc mask

// "INp_Mode": how a selector follows the mouse.
enum I2pInputMode : int32_t {
    kI2pSequential = 0,     // each press selects the next state
    kI2pSetByPosition = 1,  // the pressed cell is the state
    kI2pGrabAndMove = 2,    // dragging over cells moves the state
};

// Commands 30 to 32 set "INp_Mode" to 0 to 2 (the selector's menu ids).
constexpr uint16_t kI2pCommandSequential = 30;
constexpr uint16_t kI2pCommandSetByPosition = 31;
constexpr uint16_t kI2pCommandGrabAndMove = 32;

constexpr UINT_PTR kI2pRepeatTimer = 108;
constexpr UINT kI2pRepeatPeriod = 30;  // milliseconds

// Screen readers and the keyboard: the window text names the control (a
// push button, a check button for a switch or set button); a selector is a
// group of radio buttons, one per state, named by the lines after the name
// in the window text ("Band\nHi\nMid\nLo"; a state without a line is named
// by its number from 1). Enter and Space press; on a selector the arrow keys
// choose the state before (up, left) or after (down, right), notified as a
// press is.

// The creation record (lpCreateParams): the creator fills the fields marked
// "creator" and zeroes the rest; the control keeps its own copy. The state
// pictures stay the creator's and must live as long as the control.
struct I2pRecord {
    HWND owner;                    // creator: receives forwarded keys
    int32_t x;                     // creator: position in the owner
    int32_t y;                     // creator
    uint16_t id;                   // creator: notification code
    int32_t enabled;               // control
    int32_t focused;               // control
    int32_t width;                 // creator: 0 with the height 0 = the off bitmap's size
    int32_t height;                // creator
    HBITMAP offBitmap;             // creator: shown when the value is 0
    HBITMAP onBitmap;              // creator: shown when the value is not 0
    HBITMAP disabledBitmap;        // creator: null = off/on picture with the disabled cross
    uint32_t faceStyle;            // creator: kI2pRoundFace or 0
    uint32_t style;                // creator: kind and options
    NotifyTarget target;           // creator
    float value;                   // control: 0 at creation
    HBITMAP mask;                  // control: the disc mask of a round face (the toolkit's)
    int32_t pressed;               // control: 1 between press and release
    HWND previousCapture;          // control: restored at release
    int32_t repeatCount;           // control
    UINT_PTR timer;                // control: the repeat timer's id, 0 = none
    int32_t repeatPaused;          // control
    const HBITMAP* statePictures;  // creator: one bitmap per state, or null
    int32_t stateCount;            // creator: states of a selector (0 or 1: binary)
    int32_t state;                 // control
    int32_t cellWidth;             // control: width / state count
    int32_t cellHeight;            // control: height / state count
    int32_t anchor;                // control: where a "grab and move" drag stands
};
static_assert(offsetof(I2pRecord, target) == 52 && offsetof(I2pRecord, value) == 68 &&
                  sizeof(I2pRecord) == 120,
              "the Win32 layout: 32-bit fields in the documented order");

// A switch child of a dialog (bitmaps 1500 off and 1501 on) with the id as
// its menu id and notification code. Flags: 0x1000 makes it a push button,
// 0x8000 a set button, 0x40000000 adds begin and end notifications.
// Null when the window cannot be created.
HWND CreateSwitch(HWND parent, int id, int x, int y, uint32_t flags);
