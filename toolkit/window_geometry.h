// Where a window lies: hit tests in its client area and keeping a pop-up on
// its monitor.
#pragma once

#include <windows.h>

// 1 when (x, y) lies in the client rectangle (right and bottom excluded).
int PointInClient(HWND window, int x, int y);
// Moves the pop-up onto the work area of the monitor nearest its top-left
// corner, then shows it.
void KeepOnScreen(HWND window);
