// The rotary knob.
#pragma once

#include "toolkit/controls/control_class.h"

extern const ControlClass kKnobClass;
