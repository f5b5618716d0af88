// The progress bar with its percentage along the bottom of the main window,
// drawn directly while a run blocks the message loop.
#pragma once

// Draws the bar for the progress position of the setup state; nothing while
// the position is negative.
void PaintProgress();
