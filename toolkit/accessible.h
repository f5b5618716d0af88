// What assistive technology (a screen reader) learns about a window that the
// program paints itself: the window and the parts painted inside it, each
// with a role, a name, a value and a state, and what pressing a part does.
// The window answers WM_GETOBJECT through AnswerAccessibleObject with a model
// of plain functions; the object asks the model anew on every question, so
// it always tells what the window shows now.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr int kAccessibleTextSize = 256;
constexpr int kAccessibleActionSize = 64;

// Roles and states are those of Active Accessibility (ROLE_SYSTEM_*,
// STATE_SYSTEM_* in oleacc.h).
struct AccessiblePart {
    int32_t role;
    uint32_t state;
    RECT rect;  // client coordinates; left = right means the whole window
    char name[kAccessibleTextSize];
    char value[kAccessibleTextSize];
    char description[kAccessibleTextSize];
    char defaultAction[kAccessibleActionSize];  // empty: the part does nothing
    // A part that holds others (a list and its items): they are the parts
    // heldFirst to heldFirst + heldCount - 1, and the reader meets them as the
    // children of an object that stands for this part.
    int32_t heldFirst;
    int32_t heldCount;
    // A real child window the part stands for (a text box): the reader walks
    // into the window's own object (its OBJID_CLIENT), which the system or
    // the window answers.
    HWND window;
};

// Part number 0 is the window itself. Numbers 1 to the count are what the window
// holds, in reading order; parts held by another part (see heldFirst) are
// numbered after them. The functions get the window and may read its record.
// Every part number is also the child id of the events announced for it.
struct AccessibleModel {
    // The parts the window holds itself (not those held by its parts).
    int (*partCount)(HWND window);
    // Fills the part (zeroed beforehand); 0 when there is no such part.
    int (*describe)(HWND window, int part, AccessiblePart* out);
    // Does what the default action says; null: a click at the part's middle.
    int (*doDefaultAction)(HWND window, int part);
    // Takes a value typed by the user; null: the value is read-only.
    int (*setValue)(HWND window, int part, const char* text);
    // The part with the keyboard focus, or -1; asked while the focus is in
    // the window or one of its child windows. Null: the window itself when it
    // has the focus, the part that stands for the child window that has it.
    int (*focusedPart)(HWND window);
};

// WM_GETOBJECT: for OBJID_CLIENT an object that answers from the model;
// otherwise 0, which leaves the question to the system.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam,
                               const AccessibleModel* model);

// Tells listeners of the system's accessibility events that the part changed
// (EVENT_OBJECT_VALUECHANGE, NAMECHANGE, STATECHANGE, FOCUS...). Part number 0 is the
// window itself.
void AnnounceAccessibleEvent(HWND window, DWORD event, int part);

// A click at the middle of the part's rectangle (the whole window for part
// 0), posted as the mouse would: what a default action usually does.
int ClickAccessiblePart(HWND window, const AccessiblePart* part);

// A default action done later, from the window's own message loop, so that
// the reader's call returns at once as a click does: the message is posted
// to the window with the part as wParam, and its procedure does the action.
// The toolkit's controls use this number in their own classes only.
constexpr UINT kAccessibleActionMessage = WM_APP + 0x0A11;
int PostAccessibleAction(HWND window, int part);

// A value typed through the reader: the first number of the text, as typed
// entry reads it; 0 when the text holds no digit at all (nothing to take).
int ReadAccessibleNumber(const char* text, float* number);
