// Stands in for a control's owner in tests: a real window that records every
// notification it receives (posted as WM_COMMAND or called back), every key a
// control forwards to it and every callback of an owner-drawn control, in
// order; and the means to drive a control through the message loop and read
// back what it painted.
#pragma once

#include "toolkit/notify.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct Notification {
    uint16_t code;
    float value;
};
bool operator==(const Notification& a, const Notification& b);
std::ostream& operator<<(std::ostream& out, const Notification& n);
// What a gesture of one value tells the owner of the control with the id:
// its beginning, the value, its end.
std::vector<Notification> GestureNotifications(uint16_t id, float value);

struct ForwardedKey {
    UINT message;
    WPARAM key;
};
bool operator==(const ForwardedKey& a, const ForwardedKey& b);
std::ostream& operator<<(std::ostream& out, const ForwardedKey& k);

// A visible top-level owner at (x, y) of the test display; destroy it with
// DestroyWindow. Child controls are created with it as their parent.
HWND CreateTestOwner(int x = 40, int y = 40, int width = 500, int height = 400);
// Where a control's notifications go: posted to the owner, or, with
// kNotifyByCallback in the flags, through a callback that records into the
// same list.
NotifyTarget OwnerTarget(HWND owner, uint32_t flags);
// What the owner received so far (after dispatching what is queued), then
// forgotten.
std::vector<Notification> TakeNotifications(HWND owner);
std::vector<ForwardedKey> TakeForwardedKeys(HWND owner);
// Owner-drawn controls call back; their test callbacks log here.
void LogCallback(HWND owner, const std::string& entry);
std::vector<std::string> TakeCallbackLog(HWND owner);

// The message loop: dispatch what is queued; or keep dispatching (real timers
// fire meanwhile) until the condition holds or the time is up.
void PumpQueued();
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds);
void Pump(DWORD milliseconds);

// Input as the system delivers it: posted to the window, then dispatched.
// Mouse points are client coordinates; keys are the wParam flags (MK_*).
void MouseInput(HWND window, UINT message, int x, int y, WPARAM keys = 0);
void KeyInput(HWND window, UINT message, WPARAM key);
// A left click: button down then up at the point.
void Click(HWND window, int x, int y, WPARAM keys = 0);
// A wheel notch count (positive: away from the user) at the client point.
void Wheel(HWND window, int notches, int x = 1, int y = 1, WPARAM keys = 0);

// The colour of a client pixel as the window painted it (repainted first).
COLORREF PixelAt(HWND window, int x, int y);
// A WM_COMMAND sent to a control, with a float value as its lParam.
LRESULT SendControlCommand(HWND control, uint16_t command, float value = 0.0f);
float GetControlValue(HWND control);
