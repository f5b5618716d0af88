// What a screen reader learns about an I2P control and what it can do with
// it (i2p_accessibility.cpp); the control's procedure and gestures call these.
#pragma once

#include "toolkit/controls/i2p_control.h"

#include <windows.h>

// WM_GETOBJECT.
LRESULT I2pAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);
// kAccessibleActionMessage: the part's default action, as a press would do it.
void I2pDoAccessibleAction(HWND window, I2pRecord* control, int part);
// A selector's state chosen at once (a reader's choice or an arrow key): a
// press's focus and notifications; nothing when disabled or unchanged.
void I2pSelectState(HWND window, I2pRecord* control, int32_t state);
// Tells listeners that the value or the state changed from `previousState`
// (a selector's state before; any value for the other kinds).
void I2pAnnounceChange(HWND window, const I2pRecord* control, int32_t previousState);
// WM_SETFOCUS: the focus is on the control, or on a selector's state.
void I2pAnnounceFocus(HWND window, const I2pRecord* control);
