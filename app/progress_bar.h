// The progress bar with its percentage along the bottom of the main window,
// drawn directly while a run blocks the message loop.
#pragma once

#include <windows.h>

#include <cstddef>

#include "engine/run_progress.h"

// Draws the bar for the progress position of the program state; nothing
// while the position is negative.
void PaintProgress();
// What a run is given: each step sets the progress position and draws the bar
// when it would look different from what was drawn last (a run of thousands
// of entries redraws a bar a few hundred pixels wide); the end draws it whole.
RunProgress MainWindowProgress();

// What the bar shows, for a screen reader: its text ("42 %") and where it is
// in the main window's client area; false while there is no bar.
bool ShownProgress(char* text, size_t size, RECT* rect);
