// The slider.
#pragma once

#include "toolkit/controls/control_class.h"

extern const ControlClass kSliderClass;
