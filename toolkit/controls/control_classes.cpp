// The toolkit's window classes in the order start-up registers them.
#include "toolkit/controls/control_class.h"

#include "toolkit/controls/free_control.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/controls/knob.h"
#include "toolkit/controls/list_2d.h"
#include "toolkit/controls/list_3d.h"
#include "toolkit/controls/slider.h"
#include "toolkit/controls/vgrid.h"
#include "toolkit/value_tip.h"

// Nine classes, in the order start-up registers them; both free classes run the same procedure.
// kToolkitClassCount sets the array's size, so any slot past the listed entries would be a null
// pointer.
const ControlClass* const kToolkitClasses[kToolkitClassCount] = {
    &kKnobClass,  &kI2pClass,   &kFreeClass,   &kFreeNoDoubleClickClass, &kSliderClass,
    &k3DListClass, &kVgridClass, &k2DListClass, &kValueTipClass,
};
