// What a screen reader learns about the main window: its title and, during a
// run, the progress bar with the percentage it shows.
#pragma once

#include <windows.h>

// WM_GETOBJECT of the main window.
LRESULT AnswerMainWindowObject(HWND window, WPARAM wParam, LPARAM lParam);
// The percentage on the bar changed (or the bar appeared).
void AnnounceProgressChange(HWND window);
