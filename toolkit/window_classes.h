// The toolkit's window classes: the controls and the value tip, registered at
// start-up in a fixed order and unregistered at the end.
#pragma once

#include "toolkit/controls/control_class.h"

#include <windows.h>

// Every name ends with the byte 0xA9 (the copyright sign) and "QMorek".
#define TOOLKIT_CLASS_NAME(name) \
    "C_QM2CTL_" name             \
    "\xA9"                       \
    "QMorek"

extern const char kRotaryClassName[];
extern const char kI2pClassName[];
extern const char kFreeClassName[];
extern const char kFreeNoDoubleClickClassName[];
extern const char kSlideClassName[];
extern const char k3DListClassName[];
extern const char kVgridClassName[];
extern const char k2DListClassName[];
extern const char kValueTipClassName[];

// Registers the classes in order and stops at the first failure. Returns 0
// when all are registered, else the error code of the class that failed.
// registered[i] tells which classes this call registered.
unsigned RegisterToolkitClasses(HINSTANCE instance, bool registered[kToolkitClassCount]);
// Unregisters, in order, the classes that were registered; clears the flags.
void UnregisterToolkitClasses(HINSTANCE instance, bool registered[kToolkitClassCount]);
