// Registration of the toolkit's window classes; see window_classes.h.
#include "toolkit/window_classes.h"

#include "toolkit/toolkit_errors.h"

const char kRotaryClassName[] = TOOLKIT_CLASS_NAME("Rotatif_00");
const char kI2pClassName[] = TOOLKIT_CLASS_NAME("I2p_00");
const char kFreeClassName[] = TOOLKIT_CLASS_NAME("Free_00");
const char kFreeNoDoubleClickClassName[] = TOOLKIT_CLASS_NAME("Free_00_wdb");
const char kSlideClassName[] = TOOLKIT_CLASS_NAME("Slide_00");
const char k3DListClassName[] = TOOLKIT_CLASS_NAME("3DList_00");
const char kVgridClassName[] = TOOLKIT_CLASS_NAME("Vgrid_00");
const char k2DListClassName[] = TOOLKIT_CLASS_NAME("2DList_00");
const char kValueTipClassName[] = TOOLKIT_CLASS_NAME("AutoValueView00");

namespace {

constexpr int kExtraBytes = 4;  // the control's record pointer

bool Register(HINSTANCE instance, const ControlClass& entry) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = entry.style;
    windowClass.lpfnWndProc = entry.procedure;
    windowClass.cbWndExtra = kExtraBytes;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = entry.name;
    if (entry.extendedRegistration) {
        return RegisterClassExA(&windowClass) != 0;
    }
    // The controls' classes go through the plain call, the value tip's through
    // the extended one: the same fields either way.
    const WNDCLASSA plain = {windowClass.style,        windowClass.lpfnWndProc,
                             windowClass.cbClsExtra,   windowClass.cbWndExtra,
                             windowClass.hInstance,    windowClass.hIcon,
                             windowClass.hCursor,      windowClass.hbrBackground,
                             windowClass.lpszMenuName, windowClass.lpszClassName};
    return RegisterClassA(&plain) != 0;
}

}  // namespace

unsigned RegisterToolkitClasses(HINSTANCE instance, bool registered[kToolkitClassCount]) {
    for (int i = 0; i < kToolkitClassCount; ++i) {
        if (!Register(instance, *kToolkitClasses[i])) {
            return kToolkitClasses[i]->errorCode;
        }
        registered[i] = true;
    }
    return kToolkitNoError;
}

void UnregisterToolkitClasses(HINSTANCE instance, bool registered[kToolkitClassCount]) {
    // Only our own registrations: a class of that name that another part of
    // the process registered stays.
    for (int i = 0; i < kToolkitClassCount; ++i) {
        if (registered[i]) {
            UnregisterClassA(kToolkitClasses[i]->name, instance);
            registered[i] = false;
        }
    }
}
