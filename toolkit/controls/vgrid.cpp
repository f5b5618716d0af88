// The Vgrid: a zoomable canvas with value zones.; see vgrid.h.
#include "toolkit/controls/vgrid.h"

#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

// Default processing until the control is built.
const ControlClass kVgridClass = {kVgridClassName, kControlRedraw, DefWindowProcA, kVgridClassFailed, 0};
