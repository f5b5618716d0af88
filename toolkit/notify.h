// Commands to a window and notifications from a value control to its owner.
#pragma once

#include <windows.h>

#include <cstdint>

// Called instead of posting when the target has kNotifyByCallback.
using NotifyCallback = LRESULT (*)(void* userData, uint16_t code, float value);

// Flags of a NotifyTarget.
constexpr uint32_t kNotifyForwardKeys = 0x200;
constexpr uint32_t kNotifyEveryStep = 0x1000000;
constexpr uint32_t kNotifyByCallback = 0x2000000;
constexpr uint32_t kNotifyGestures = 0x40000000;

// Codes OR-ed into a control id around a gesture.
constexpr uint16_t kGestureBegins = 0x8000;
constexpr uint16_t kGestureEnds = 0x4000;

struct NotifyTarget {
    HWND window;
    NotifyCallback callback;
    uint32_t flags;
    void* userData;
};

// WM_COMMAND sent or posted to the window; 0 without a window.
LRESULT SendCommand(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT PostCommand(HWND window, WPARAM wParam, LPARAM lParam);
// While the toolkit runs: the callback's result, or WM_COMMAND posted with the
// code and the float's bit pattern as lParam. 0 when nothing was done.
LRESULT NotifyOwner(const NotifyTarget* target, uint16_t code, float value);
