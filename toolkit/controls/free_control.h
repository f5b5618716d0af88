// The free control: an empty child window whose behaviour its creator supplies
// through a callback; two classes, with and without double clicks.
#pragma once

#include "toolkit/controls/control_class.h"

extern const ControlClass kFreeClass;
extern const ControlClass kFreeNoDoubleClickClass;
