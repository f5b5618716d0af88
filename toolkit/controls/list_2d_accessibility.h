// What a screen reader learns about the 2D list (list_2d_accessibility.cpp);
// the list's procedure calls these.
#pragma once

#include "toolkit/controls/list_2d.h"

#include <windows.h>

// WM_GETOBJECT.
LRESULT List2DAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);
// The selection or the cursor changed (a click, a key, a command).
void List2DAnnounceSelection(const List2DRecord* list);
// WM_SETFOCUS: the focus is on the cursor's line when it is shown.
void List2DAnnounceFocus(const List2DRecord* list);
