// Paint benchmark cases of the I2P control: the bitmap faces, a face through
// the disc mask, a selector's state picture, the disabled cross and the focus
// mark.
#include "bench/paint_bench.h"

#include "toolkit/controls/i2p_control.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

namespace {

// Indices passed to ToolkitBitmap through Faces. The knob face and the name plate each serve as
// both faces of their control, and the name plate also fills every state picture of the selector.
constexpr uint16_t kToggleOff = 0, kToggleOn = 1, kButtonUp = 2, kButtonDown = 3, kKnobFace = 7,
                   kNamePlate = 14;

// A zero width means the size was left unset, so the control takes the size of its off bitmap.
// Every case here starts from the zeroed record made by Faces, so each control is exactly as large
// as its off face.
HWND Create(HWND host, int x, int y, I2pRecord record) {
    if (record.width == 0) {
        BitmapSize(record.offBitmap, &record.width, &record.height);
    }
    // The host is both owner and notification target, and the id 1 matches the HMENU given to
    // CreateWindowExA below.
    record.owner = host;
    record.id = 1;
    record.target.window = host;
    return CreateWindowExA(0, kI2pClassName, "", WS_CHILD | WS_VISIBLE, x, y, record.width,
                           record.height, host, reinterpret_cast<HMENU>(1), ToolkitInstance(),
                           &record);
}

// Starts from a zeroed record, so every field a case does not set is zero, width included.
I2pRecord Faces(uint32_t style, uint16_t off, uint16_t on) {
    I2pRecord record = {};
    record.style = style;
    record.offBitmap = ToolkitBitmap(off);
    record.onBitmap = ToolkitBitmap(on);
    return record;
}

HWND PushButton(HWND host, int x, int y) {
    return Create(host, x, y, Faces(kI2pPushButton, kButtonUp, kButtonDown));
}

HWND Switch(HWND host, int x, int y) {
    return Create(host, x, y, Faces(kI2pSwitch, kToggleOff, kToggleOn));
}

HWND RoundFace(HWND host, int x, int y) {
    // Both faces are the same bitmap, so the face style is the only thing that sets this case
    // apart from a plain switch.
    I2pRecord record = Faces(kI2pSwitch, kKnobFace, kKnobFace);
    record.faceStyle = kI2pRoundFace;
    return Create(host, x, y, record);
}

HWND Selector(HWND host, int x, int y) {
    // Static so that it outlives this call, since the record holds only a pointer to it. It is
    // refilled on each call with four copies of the same handle, to match stateCount.
    static HBITMAP pictures[4];
    for (HBITMAP& picture : pictures) {
        picture = ToolkitBitmap(kNamePlate);
    }
    I2pRecord record = Faces(kI2pSelector | kI2pHorizontal, kNamePlate, kNamePlate);
    record.statePictures = pictures;
    record.stateCount = 4;
    return Create(host, x, y, record);
}

HWND DisabledButton(HWND host, int x, int y) {
    HWND control = PushButton(host, x, y);
    // Sent to the control itself before it is painted, so the paint that is timed shows whatever
    // state this command leaves. The case table calls that state disabled.
    SendMessageA(control, WM_COMMAND, 2, 0);
    return control;
}

HWND FocusedSwitch(HWND host, int x, int y) {
    HWND control = Switch(host, x, y);
    // Focus is set after creation so that the timed paint includes the focus state.
    SetFocus(control);
    return control;
}

// Every case makes a child control, so show is null in each.
const PaintCase kCases[] = {
    {"I2P push button (bitmap)", PushButton, nullptr},
    {"I2P switch (bitmap)", Switch, nullptr},
    {"I2P focused switch (corner mark)", FocusedSwitch, nullptr},
    {"I2P round face (disc mask)", RoundFace, nullptr},
    {"I2P selector (state picture)", Selector, nullptr},
    {"I2P disabled button (cross)", DisabledButton, nullptr},
};

// Runs during static initialization. The value itself is never read.
[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
