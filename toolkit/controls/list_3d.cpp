// The 3D list: stacked panels of lines drawn by their owner.; see list_3d.h.
#include "toolkit/controls/list_3d.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass k3DListClass = {k3DListClassName, kControlRedraw, DefWindowProcA, k3DListClassFailed, 0};
