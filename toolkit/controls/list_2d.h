// The 2D list: a virtual list of equal-height lines with a vertical scroll bar
// and a selected range. It stores no content: its owner draws every line and
// hears every event through one callback, so the list holds any number of lines.
#pragma once

#include "toolkit/controls/control_class.h"

#include <windows.h>

#include <cstdint>

// What the callback is told; which fields count depends on the code.
struct List2DLineContext {
    uint16_t controlId;
    uint16_t padding;
    HWND list;
    int32_t line;
    int32_t selectionFirst;
    int32_t selectionLast;
    int32_t top;          // the line's top y (the click's y for code 7)
    int32_t x;            // the last click's x
    int32_t right;        // window width minus the scroll bar
    int32_t clipHeight;   // the line height, less for the last partly shown line
    HDC dc;
    int32_t selected;     // 1 when the line lies in the selection
    uintptr_t extra;      // click flags, menu handle, command id or key, by code
};

// Callback codes.
enum List2DCode : int {
    kList2DDrawLine = 1,
    kList2DDrawn = 6,
    kList2DClicked = 7,        // extra: kList2DRightClick, kList2DCtrlClick
    kList2DMenuOpens = 8,      // extra: the menu; a non-zero result shows it
    kList2DMenuCommand = 9,    // extra: the owner's item id, 100 to 999
    kList2DKey = 10,           // extra: the virtual key
    kList2DSelectAll = 11,     // Ctrl+A
    kList2DCursorMoved = 12,
    kList2DLineText = 13,      // extra: a zeroed buffer of kList2DLineTextSize for the text
    kList2DOtherCtrlChar = 0,
    kList2DCopy = 4096,
    kList2DPaste = 4097,
    kList2DCut = 4098,
};
// Code 13 asks the owner for the text of context.line, which a screen reader
// reads as the line's name: the owner writes it, zero-terminated, into the
// buffer whose address is extra (nothing written: the reader says "line N").
// Asked only while a screen reader reads the list.
constexpr int kList2DLineTextSize = 256;
constexpr uintptr_t kList2DRightClick = 1;
constexpr uintptr_t kList2DCtrlClick = 0x1000;

// Style bit: Shift+click extends the selected range instead of moving it.
constexpr uint32_t kList2DShiftExtends = 1;

// Commands (WM_COMMAND) besides the owner's menu items 100 to 999.
enum List2DCommand : uint16_t {
    kList2DCursorDown = 6,
    kList2DCursorUp = 7,
    kList2DFirstLine = 1001,
    kList2DLastLine = 1002,
};
// The range of the owner's menu items, passed back as kList2DMenuCommand.
constexpr uint16_t kList2DOwnerItemFirst = 100;
constexpr uint16_t kList2DOwnerItemLast = 999;

using List2DCallback = int (*)(void* userData, int code, List2DLineContext* context);

// The creation record (lpCreateParams of CreateWindowExA): the creator fills
// owner, width, height, control id, style, line count, line height, callback
// and user data; the list keeps a copy and sets the rest.
struct List2DRecord {
    HWND owner;  // receives Tab and Escape
    HWND window;
    int32_t x;   // screen position of the window
    int32_t y;
    int32_t width;
    int32_t height;
    uint16_t controlId;
    uint32_t style;
    int32_t focused;
    List2DLineContext context;
    int32_t lineCount;
    int32_t lineHeight;
    int32_t visibleLines;  // whole lines that fit
    int32_t topLine;       // from 1
    int32_t selectionFirst;
    int32_t selectionLast;
    List2DCallback callback;
    void* userData;
    HMENU contextMenu;
};

extern const ControlClass k2DListClass;
