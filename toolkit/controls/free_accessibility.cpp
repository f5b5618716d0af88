// The free control as a screen reader meets it: whatever its owner says
// through the callback (see free_control.h).
#include "toolkit/controls/free_accessibility.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/free_control.h"

#include <oleacc.h>

namespace {

// There are no child parts: the window is described as a single part, number 0.
int ModelPartCount(HWND) {
    return 0;
}

int ModelDescribe(HWND window, int part, AccessiblePart* out) {
    const FreeRecord* free = RecordOf<FreeRecord>(window);
    if (free == nullptr || part != 0) {
        return 0;
    }
    out->role = ROLE_SYSTEM_CLIENT;
    out->state = STATE_SYSTEM_FOCUSABLE;
    GetWindowTextA(window, out->name, sizeof(out->name));
    if (free->callback != nullptr) {
        // The callback gets the registered describe message with lParam pointing at `out` and may
        // overwrite any field. Each text field is then terminated at its last byte in case the
        // callback filled it to the end. heldCount and window are reset whatever the callback
        // wrote.
        free->callback(window, FreeDescribeMessage(), 0, reinterpret_cast<LPARAM>(out),
                       free->userData);
        out->name[sizeof(out->name) - 1] = '\0';
        out->value[sizeof(out->value) - 1] = '\0';
        out->description[sizeof(out->description) - 1] = '\0';
        out->defaultAction[sizeof(out->defaultAction) - 1] = '\0';
        out->heldCount = 0;  // one part: nothing it could hold
        out->window = nullptr;
    }
    return 1;
}

const AccessibleModel kFreeModel = {ModelPartCount, ModelDescribe, nullptr, nullptr, nullptr};

}  // namespace

UINT FreeDescribeMessage() {
    // The message is registered on the first call and cached. RegisterWindowMessageA returns the
    // same number for the same string in every process, so an owner's callback can compare against
    // it.
    static const UINT message = RegisterWindowMessageA("QM2CTL free control: describe");
    return message;
}

LRESULT FreeAnswerAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    return AnswerAccessibleObject(window, wParam, lParam, &kFreeModel);
}
