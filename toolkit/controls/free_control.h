// The free control: an empty child window whose behaviour its creator supplies
// through a callback; two classes, with and without double clicks. The toolkit
// only keeps the callback with the window, closes it and activates it.
#pragma once

#include "toolkit/controls/control_class.h"

#include <windows.h>

#include <cstdint>

// Receives every message of the window except WM_CLOSE and WM_MOUSEACTIVATE,
// from WM_CREATE to WM_DESTROY, and returns its result; it calls
// DefWindowProcA itself for what it leaves to the system.
using FreeCallback = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 void* userData);

// The creation record (lpCreateParams of CreateWindowExA), kept by the window
// as a copy until it is destroyed.
struct FreeRecord {
    HWND owner;  // asked to close instead when closeToOwner is 1
    void* userData;
    FreeCallback callback;
    int32_t closeToOwner;
};

// Screen readers: WM_GETOBJECT goes to the callback first, so an owner may
// answer with an object of its own. When it answers 0, the window answers
// itself, as one part that the callback describes: it receives the message
// FreeDescribeMessage() with lParam pointing to an AccessiblePart
// (toolkit/accessible.h) already filled with the role "client", the state
// "focusable" and the window text as name, and may change any of its fields
// (role, state, name, value, description, default action). A default action
// is a click at the window's middle. The toolkit tells listeners when the
// window takes the focus; other changes the owner tells with
// AnnounceAccessibleEvent(window, event, 0).
UINT FreeDescribeMessage();

extern const ControlClass kFreeClass;
extern const ControlClass kFreeNoDoubleClickClass;
