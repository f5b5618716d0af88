// What a control module gives the toolkit so that start-up can register its
// window class. Adding a control touches its own files and the class list in
// control_classes.cpp, nothing else.
#pragma once

#include <windows.h>

struct ControlClass {
    const char* name;
    UINT style;
    WNDPROC procedure;
    unsigned errorCode;      // the toolkit's last error when registration fails
    int extendedRegistration;  // 1: RegisterClassExA, else RegisterClassA
};

// Every toolkit class redraws on resize; the value controls also want double clicks.
constexpr UINT kControlRedraw = CS_HREDRAW | CS_VREDRAW;

// The classes in registration order (see control_classes.cpp).
constexpr int kToolkitClassCount = 9;
extern const ControlClass* const kToolkitClasses[kToolkitClassCount];
