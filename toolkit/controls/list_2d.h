// The 2D list: a virtual list of equal-height lines drawn by its owner.
#pragma once

#include "toolkit/controls/control_class.h"

extern const ControlClass k2DListClass;
