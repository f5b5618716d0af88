// The free control; see free_control.h.
#include "toolkit/controls/free_control.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass kFreeClass = {kFreeClassName, kControlRedraw | CS_DBLCLKS, DefWindowProcA,
                                 kFreeClassFailed, 0};
const ControlClass kFreeNoDoubleClickClass = {kFreeNoDoubleClickClassName, kControlRedraw,
                                              DefWindowProcA, kFreeClassFailed, 0};
