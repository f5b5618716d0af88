// The Vgrid: a zoomable canvas with value zones.
#pragma once

#include "toolkit/controls/control_class.h"

extern const ControlClass kVgridClass;
