// What a press, a drag and a release do to each kind of I2P control, and the
// auto-repeat of a held push button (i2p_gestures.cpp).
#pragma once

#include "toolkit/controls/i2p_control.h"

#include <windows.h>

// The kind of the record's style (kI2pSelector, kI2pPushButton, kI2pSwitch,
// kI2pSetButton, or 0 for none of them).
uint32_t I2pKind(const I2pRecord* control);
// "INp_Mode" as the selectors follow it: an unknown value counts as sequential.
int32_t I2pInputMode();

// Left button down or Enter/Space down (at (1, 1)).
void I2pPress(HWND window, I2pRecord* control, int x, int y);
// Pointer moves while pressed: a grab-and-move selector follows, a repeating
// push button pauses outside itself.
void I2pMove(HWND window, I2pRecord* control, int x, int y);
// Left button up or Enter/Space up. A cancelled gesture (WM_CANCELMODE, the
// capture taken away, the control disabled) ends the same way except that a
// push button never sends its value.
void I2pRelease(HWND window, I2pRecord* control, int x, int y);
void I2pCancel(HWND window, I2pRecord* control);
// Timer 108 of a held repeating push button.
void I2pRepeatTick(I2pRecord* control);
// Whether the repeat tick with this count (before it is raised) notifies:
// none for 0-4, every fourth to 20, every second to 40, then every tick.
int I2pRepeatTickNotifies(int32_t count);
void I2pStopRepeat(HWND window, I2pRecord* control);
