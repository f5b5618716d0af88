// The precision adjust panel: one floating "Precision Tri Slider" window that
// edits the value of a knob or slider on three scales of decreasing
// resolution; the value stands still in the middle while the graduations
// scroll. It follows the control touched last until it is closed.
#pragma once

#include "toolkit/controls/value_record.h"
#include "toolkit/notify.h"

#include <windows.h>

#include <cstdint>

constexpr uint32_t kAdjustPanelDecibels = 0x400000;  // the knob's and slider's style bit

// The control the panel edits, as the control describes itself at each call.
// The panel keeps copies, so a control that goes away leaves nothing dangling.
struct AdjustPanelClient {
    HWND owner;  // owner of the panel window
    HWND control;
    uint32_t style;  // kAdjustPanelDecibels: the panel works in decibels
    const NotifyTarget* target;
    uint16_t id;
    const ValueRecord* value;
};

constexpr int kAdjustPanelWidth = 231;  // client size asked for
constexpr int kAdjustPanelHeight = 320;
constexpr int kAdjustPanelSwitchId = 100;

// Opens the panel at the screen point for this control, or, when it is open,
// attaches it to this control and redraws it.
void OpenAdjustPanel(const AdjustPanelClient* client, int screenX, int screenY);
// After every change of a control: an open panel takes the control's value
// and range (attaching itself to it when it followed another one).
void ShowInAdjustPanel(const AdjustPanelClient* client);
// Redraws the panel only when it is attached to this control.
void UpdateAdjustPanelIfAttached(const AdjustPanelClient* client);
// Closes the panel when it is attached to this control window.
void CloseAdjustPanelIfAttached(HWND control);

// The open panel and the control it is attached to; null when closed.
HWND AdjustPanelWindow();
HWND AdjustPanelControl();
