// Buttons, switches and selectors; see i2p_control.h.
#include "toolkit/controls/i2p_control.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass kI2pClass = {kI2pClassName, kControlRedraw, DefWindowProcA, kI2pClassFailed, 0};

HWND CreateSwitch(HWND, int, int, int, uint32_t) {
    return nullptr;
}
