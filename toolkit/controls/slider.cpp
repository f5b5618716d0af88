// The slider.; see slider.h.
#include "toolkit/controls/slider.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass kSliderClass = {kSlideClassName, kControlRedraw | CS_DBLCLKS, DefWindowProcA, kSlideClassFailed, 0};
