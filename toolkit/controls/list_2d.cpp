// The 2D list: a virtual list of equal-height lines drawn by its owner.; see list_2d.h.
#include "toolkit/controls/list_2d.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass k2DListClass = {k2DListClassName, kControlRedraw, DefWindowProcA, k2DListClassFailed, 0};
