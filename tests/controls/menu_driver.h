// Drives the toolkit's modal pop-up menu from inside its own modal loop: a
// thread timer finds the showing menu and hands its window to the test.
#pragma once

#include "toolkit/toolkit.h"

#include <windows.h>

#include <functional>

// Calls `open`, which shows a menu modally (MenuShow, or input that makes a
// control open its menu). Once the menu window shows, `drive` runs with it
// from a timer inside the menu's loop. A menu still open after the time limit
// is closed. Returns whether a menu showed.
bool WithOpenMenu(const std::function<void()>& open, const std::function<void(HWND menu)>& drive,
                  DWORD limit = 5000);
// The same for any of the toolkit's modal pop-ups (the value-entry dialog...).
bool WithOpenPopup(ToolkitPopup which, const std::function<void()>& open,
                   const std::function<void(HWND popup)>& drive, DWORD limit = 5000);

// Input to the menu window as the system delivers it (client coordinates).
void PostToMenu(HWND menu, UINT message, int x = 0, int y = 0, WPARAM wParam = 0);
// 1 while the menu window is still the showing pop-up, after `milliseconds`
// of its own message loop.
bool MenuStillShows(HWND menu, DWORD milliseconds = 60);

// Real input through the system's queue: a left click at the screen point,
// and a key press and release.
void RealClickAt(int x, int y);
void RealKey(WORD key);
