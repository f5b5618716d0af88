// The text-entry pop-up: a one-line edit field that opens over a control and
// returns what the user typed.
#pragma once

#include "toolkit/draw.h"

#include <windows.h>

constexpr int kTextPopupSize = 1024;
constexpr int kTextPopupEditId = 10;

// Opens the edit field at the screen point (x, y), width x height, with the
// text selected, and waits. Enter gives the edit text; Escape, a click
// elsewhere or any other way out gives the empty string. The style gives ink,
// paper and font. The result is a new 1024-byte string to release with
// std::free, or null when it cannot be allocated.
char* EditTextPopup(HWND parent, DrawStyle style, int x, int y, int width, int height,
                    const char* text);
