// The progress bar with its percentage along the bottom of the main window,
// drawn directly while a run blocks the message loop.
#pragma once

// Draws the bar for the progress position of the setup state; nothing while
// the position is negative.
void PaintProgress();
// The same, but only when the bar or its text would look different from what
// was drawn last: a run of thousands of entries redraws a bar a few hundred
// pixels wide.
void PaintProgressIfChanged();
