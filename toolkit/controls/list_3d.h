// The 3D list: up to 16 panels of the same lines stacked like cards seen from
// above, each with a title strip and its own sideways position. It stores no
// content: its owner draws every title and line and hears every event
// through one callback.
#pragma once

#include "toolkit/controls/control_class.h"
#include "toolkit/window_drag.h"

#include <windows.h>

#include <cstdint>

constexpr int kList3DMaxPanels = 16;

// What the callback is told about the cell it draws or the event.
struct List3DDrawContext {
    uint16_t controlId;
    uint16_t padding;
    HWND list;
    int32_t line;   // 0 for a panel's title
    int32_t panel;  // 0 for the row-label column
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    HDC dc;          // the back buffer's
    int32_t slot;    // 1 (rearmost) to the panel count (front); 0 for the row labels
    int32_t selectedLine;
};

// Callback codes; any other command id reaches the callback as its code.
enum List3DCode : int {
    kList3DOtherCtrlChar = 0,
    kList3DDrawCell = 1,
    kList3DSelectedClicked = 2,  // a result of 1 redraws the list
    kList3DCopy = 3,
    kList3DCut = 4,
    kList3DPaste = 5,
    kList3DDrawn = 6,
};

// Commands (WM_COMMAND); 1 to 4 do nothing.
enum List3DCommand : uint16_t {
    kList3DSelectLine = 5,  // lParam: the line as a float's bit pattern
    kList3DCursorDown = 6,
    kList3DCursorUp = 7,
    kList3DDefaultPositions = 1000,
    kList3DFirstLine = 1001,
    kList3DLastLine = 1002,
};

// Code 0x10000 (beyond every command id, which also reach the callback as
// codes) asks the owner for the text of context.line of context.panel (line
// 0: the panel's title), which a screen reader reads. The context is the
// first member of a List3DLineText: the owner writes the text,
// zero-terminated, into List3DLineTextOf(context) (nothing written: the
// reader says "line N" or "panel N"). Asked only while a screen reader reads.
constexpr int kList3DLineText = 0x10000;
constexpr int kList3DLineTextSize = 256;
struct List3DLineText {
    List3DDrawContext context;
    char text[kList3DLineTextSize];
};
inline char* List3DLineTextOf(List3DDrawContext* context) {
    return reinterpret_cast<List3DLineText*>(context)->text;
}

using List3DCallback = int (*)(void* userData, int code, List3DDrawContext* context);

// Where a panel stands: its sideways offset from the left margin and its number.
struct List3DPanelPlace {
    int32_t x;
    int32_t panel;
};

// The creation record (lpCreateParams of CreateWindowExA): the creator fills
// owner, width, height, control id, line count, left margin, title height,
// panel width, line height, panel count, panel step, callback, user data and
// the background source; the list keeps a copy and sets the rest.
struct List3DRecord {
    HWND owner;  // receives Tab and Escape
    HWND window;
    int32_t width;
    int32_t height;
    uint16_t controlId;
    int32_t focused;
    List3DDrawContext context;
    int32_t lineCount;
    int32_t leftMargin;  // the row-label column; panels start here
    int32_t titleHeight;
    int32_t panelWidth;
    int32_t lineHeight;
    int32_t panelCount;  // 1 to 16
    int32_t panelStep;   // vertical distance between two stacked panels
    int32_t visibleLines;
    int32_t firstLine;     // from 1
    int32_t selectedLine;  // from 1; 0 when none
    List3DPanelPlace order[kList3DMaxPanels];  // rearmost first, front last
    List3DCallback callback;
    void* userData;
    RectDrag drag;
    HBITMAP backBuffer;  // what WM_PAINT shows
    HBITMAP background;  // copied into the back buffer before each redraw
    HMENU contextMenu;
    HBITMAP backgroundSource;  // null: the screen under the window at creation
    int32_t sourceX;
    int32_t sourceY;
};

extern const ControlClass k3DListClass;
