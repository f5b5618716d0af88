// The free control's answer to screen readers (free_accessibility.cpp).
#pragma once

#include <windows.h>

// WM_GETOBJECT when the owner's callback gave no object of its own.
LRESULT FreeAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);
