// The 3D list: stacked panels of lines drawn by their owner.
#pragma once

#include "toolkit/controls/control_class.h"

extern const ControlClass k3DListClass;
