// What a screen reader learns about the 3D list (list_3d_accessibility.cpp);
// the list's procedure calls these.
#pragma once

#include "toolkit/controls/list_3d.h"

#include <windows.h>

// What the reader is told about: the selected line and the front panel.
struct List3DSpot {
    int32_t line;
    int32_t panel;
};
List3DSpot List3DSpotOf(const List3DRecord* list);

// WM_GETOBJECT.
LRESULT List3DAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam);
// After any message: tells listeners what changed since `before`.
void List3DAnnounceChanges(const List3DRecord* list, List3DSpot before);
// WM_SETFOCUS: the focus is on the selected line when it is shown.
void List3DAnnounceFocus(const List3DRecord* list);
