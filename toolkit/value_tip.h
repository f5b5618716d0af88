// The value tip: one small always-on-top window for the whole process that
// shows a value next to the control being dragged, and stays at least 2.1
// seconds after it was last shown.
#pragma once

#include "toolkit/controls/control_class.h"

#include <windows.h>

constexpr UINT_PTR kValueTipTimer = 107;
constexpr int kValueTipTextSize = 256;

extern const ControlClass kValueTipClass;
// Creates the hidden tip window (done by the toolkit's start-up).
HWND CreateValueTip(HINSTANCE instance);

// Shows the tip with the text at the point (x, y) of the window's client area.
void ShowValueTip(HWND window, int x, int y, const char* text);
// Changes the text of a visible tip and repaints it at once.
void SetValueTipText(const char* text);
// Asks the tip to hide: within 100 ms, but not before 2.1 s after the last show.
void HideValueTip();
