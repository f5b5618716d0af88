// The borderless 640 x 480 main window. Its procedure is the program's
// controller: each step is a page command the window posts to itself, which
// shows one page or performs one run, and the page's result picks the next.
#pragma once

#include <windows.h>

#include <cstdint>

#include "archive/payload_format.h"

extern const char kMainWindowTitle[];

// Registers the class and creates and shows the window; null after showing a
// warning box when either fails.
HWND CreateMainWindow(HINSTANCE instance, WNDPROC procedure, const char* title);
LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the component numbers start at 0, never fall through the table and
// stay below 10, so the folder page's ten rows hold every group.
int ComponentGroupsFit(const InstallEntry* entries, uint32_t count);
