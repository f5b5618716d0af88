// The rotary knob.; see knob.h.
#include "toolkit/controls/knob.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass kKnobClass = {kRotaryClassName, kControlRedraw | CS_DBLCLKS, DefWindowProcA, kRotaryClassFailed, 0};
