// Buttons, switches and multi-state selectors: one window class that shows
// one of several bitmaps and reports presses to its owner.
#pragma once

#include "toolkit/controls/control_class.h"

#include <windows.h>

#include <cstdint>

extern const ControlClass kI2pClass;

// A switch child of a dialog (bitmaps 1500 off and 1501 on) with the id as
// its menu id and notification code. Flags: 0x1000 makes it a push button,
// 0x8000 a set button, 0x40000000 adds begin and end notifications.
// Null when the window cannot be created.
HWND CreateSwitch(HWND parent, int id, int x, int y, uint32_t flags);
