// What every toolkit control does alike: its record in the window's extra
// bytes from WM_CREATE to WM_DESTROY, the owner's commands, the enabled and
// focused flags, the mouse capture and the notifications around a gesture.
#pragma once

#include "toolkit/notify.h"
#include "toolkit/system.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Commands an owner sends to a control (low word of WM_COMMAND's wParam).
enum ControlCommand : uint16_t {
    kCommandEnable = 1,
    kCommandDisable = 2,
    kCommandGetValue = 3,  // the result is the value's float bit pattern
    kCommandSetValue = 4,  // lParam holds the new value's float bit pattern
    kCommandResetDefault = 100,
    kCommandSetMinimum = 101,
    kCommandSetMaximum = 102,
    kCommandTypedEntry = 103,
    kCommandAdjustPanel = 104,
    kCommandPanelClosed = 105,  // sent by the adjust panel when it closes
};

// WM_CREATE: a zeroed block of `size` bytes holding a copy of the creator's
// record (lpCreateParams of the CREATESTRUCT in lParam, when given), kept in
// the window's extra bytes. Null when it cannot be allocated: WM_CREATE must
// then return -1.
void* AttachControlRecord(HWND window, LPARAM createStruct, size_t size);
// WM_DESTROY: frees the record and clears the extra bytes.
void DetachControlRecord(HWND window);

template <typename Record>
Record* AttachRecord(HWND window, LPARAM createStruct) {
    return static_cast<Record*>(AttachControlRecord(window, createStruct, sizeof(Record)));
}
template <typename Record>
Record* RecordOf(HWND window) {
    return static_cast<Record*>(ControlRecord(window));
}

// Float values travel in WM_COMMAND as their 32-bit pattern.
LRESULT FloatResult(float value);
float FloatFromParam(LPARAM bits);
LPARAM FloatParam(float value);

// Commands 1 and 2: stores the flag and repaints only when it changed.
void SetControlEnabled(HWND window, int32_t* enabled, int on);
// WM_SETFOCUS and WM_KILLFOCUS: stores the flag; repaints when asked.
void SetControlFocused(HWND window, int32_t* focused, int on, int repaint);
// WM_MOUSEACTIVATE of every control: take the focus, activate.
LRESULT TakeFocusOnMouseActivate(HWND window);

// WM_ERASEBKGND of a control drawn through a mask (a round face): the parent
// paints its own background into the control's DC, so that what the mask
// keeps is the parent's picture even when the parent clips its children.
void EraseWithParentBackground(HWND window, HDC dc);

// Takes the mouse capture and gives the window that held it before.
HWND TakeCapture(HWND window);
// Releases the window's capture and gives it back to the previous holder.
void ReturnCapture(HWND window, HWND previous);

// Notifications around a gesture: begin (id | 0x8000) and end (id | 0x4000)
// only with kNotifyGestures; a step notification only with kNotifyEveryStep;
// the value notification always.
void NotifyBegin(const NotifyTarget* target, uint16_t id, float value = 0.0f);
void NotifyEnd(const NotifyTarget* target, uint16_t id);
void NotifyStep(const NotifyTarget* target, uint16_t id, float value);
void NotifyValue(const NotifyTarget* target, uint16_t id, float value);
// Begin, value, end: a change made at once (menu, double click, typed entry).
void NotifyAsGesture(const NotifyTarget* target, uint16_t id, float value);

// Key messages of a control. With kNotifyForwardKeys every key message is
// posted unchanged to the owner; otherwise Tab and Escape key-downs are.
// Returns 1 when the message went to the owner.
int ForwardKeyToOwner(const NotifyTarget* target, HWND owner, UINT message, WPARAM wParam,
                      LPARAM lParam);
