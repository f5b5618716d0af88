// The value-entry dialog: a duration typed in whichever unit suits (seconds,
// milliseconds, frequency, tempo, metres, samples, notes, bar/beat/tick,
// frames), converted to all the others on each keystroke, returned as seconds.
#pragma once

#include <windows.h>

#include <cstdint>

// What Cancel and every other way out without "OK" return.
constexpr float kValueEntryCancelled = -1.0e35f;

// Runs the dialog modally under the owner at the screen point (x, y), starting
// from `seconds`. The style gives the fields' ink (bits 0-3), paper (4-7) and
// font (8-12). Returns the seconds, or kValueEntryCancelled.
float EnterValue(HWND owner, uint32_t style, int x, int y, float seconds);
