// The gallery's buttons, switches and selectors: push, repeating push,
// switch, set button with a clear button, a round button, selectors across and
// down (right-click one for its mouse modes), disabled ones, and a button
// that opens the value-entry dialog and shows what it returned.
#include "gallery/gallery.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <cstdio>

namespace {

// Name of the helper's window class, registered in CreateHelper for a message-only window that
// receives the presses of the Clear and Enter-a-value buttons.
const char kHelperClass[] = "GalleryButtonsHelper";

// Toolkit bitmaps (resource 1500 + index).
constexpr uint16_t kToggleOff = 0, kToggleOn = 1, kButtonUp = 2, kButtonDown = 3, kLampOff = 4,
                   kLampOn = 5, kKnobFace = 7;
// Selector cell colours used by DrawCells: the lit cell is filled blue and written in white, the
// other cells are dark grey and written in lighter grey.
constexpr uint16_t kLitCell = kPaletteBlue, kDarkCell = kPaletteGrey84, kCellInk = kPaletteWhite,
                   kDimInk = kPaletteGrey180, kOutline = kPaletteBlack, kRedDot = kPaletteBrightRed;
constexpr uint16_t kCellFont = kArial14Bold;

// Ids count up from 101 in this order. Each id is both the child window's menu id and the code its
// notifications carry. HelperProc acts only on kClearId and kEnterValueId.
enum ControlId : uint16_t {
    kPushId = 101,
    kRepeatId,
    kSwitchId,
    kSetId,
    kClearId,
    kRoundId,
    kAcrossId,
    kDownId,
    kDisabledPushId,
    kDisabledSelectorId,
    kEnterValueId,
};

// State shared between MakeButtonsSection and the helper's handlers, which reach the gallery, the
// set button and the value-entry button only through g_section.
struct Section {
    HWND gallery;
    HWND helper;  // hears the buttons that do more than notify
    HWND setButton;
    HWND enterValue;
    // Starts at 1 in MakeButtonsSection and is replaced by each value entered; a cancelled entry
    // leaves it unchanged.
    float seconds;  // what the value-entry dialog starts from
};

Section g_section;

// A selector's pictures: for each state, the row or column of labelled cells
// with that state's cell lit.
struct SelectorArt {
    // Indexed by state. The selectors here fill three or four of these slots, and the count goes
    // into the record's stateCount.
    HBITMAP pictures[4];
};

// Splits the width (across) or the height (down) into count equal cells by integer division, so
// any remainder stays undrawn; 120 across 4 gives 30-pixel cells. With dim set, every cell is dark
// with white ink, whatever lit is.
void DrawCells(HDC dc, int count, int lit, bool across, int width, int height,
               const char* const* labels, bool dim) {
    const int cell = across ? width / count : height / count;
    SetBkMode(dc, TRANSPARENT);
    // The font and pen are selected once for all the cells and put back after the loop; the brush
    // is swapped for each cell and restored right after its rectangle.
    HGDIOBJ font = SelectObject(dc, ToolkitFont(kCellFont));
    HGDIOBJ pen = SelectObject(dc, ToolkitPen(kOutline));
    for (int i = 0; i < count; ++i) {
        RECT r = across ? RECT{i * cell, 0, (i + 1) * cell, height}
                        : RECT{0, i * cell, width, (i + 1) * cell};
        HGDIOBJ brush = SelectObject(dc, ToolkitBrush(i == lit && !dim ? kLitCell : kDarkCell));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, brush);
        SetTextColor(dc, ToolkitColor(i == lit || dim ? kCellInk : kDimInk));
        DrawTextA(dc, labels[i], -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    SelectObject(dc, pen);
    SelectObject(dc, font);
}

// Draws the cells into a new screen-compatible bitmap through a memory DC and returns it, with the
// DC's previous bitmap put back before deletion. The caller owns the bitmap. A lit of -1 matches
// no cell.
HBITMAP MakePicture(int width, int height, int count, int lit, bool across,
                    const char* const* labels, bool dim) {
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, picture);
    DrawCells(dc, count, lit, across, width, height, labels, dim);
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return picture;
}

// The round button's "on" face: the knob face with a red light in its middle,
// still black outside the disc as the masked blit wants.
HBITMAP MakeLitKnob() {
    // Copies the knob face into a new square bitmap whose side is the face's width (its height is
    // not read), then draws a 12-pixel red disc at the centre; for a 40-pixel face the disc spans
    // 14 to 26.
    HBITMAP face = ToolkitBitmap(kKnobFace);
    int size = 0;
    BitmapSize(face, &size, nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP lit = CreateCompatibleBitmap(screen, size, size);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    HGDIOBJ previousSource = SelectObject(source, face);
    HGDIOBJ previousTarget = SelectObject(target, lit);
    BitBlt(target, 0, 0, size, size, source, 0, 0, SRCCOPY);
    HGDIOBJ pen = SelectObject(target, ToolkitPen(kOutline));
    HGDIOBJ brush = SelectObject(target, ToolkitBrush(kRedDot));
    Ellipse(target, size / 2 - 6, size / 2 - 6, size / 2 + 6, size / 2 + 6);
    SelectObject(target, brush);
    SelectObject(target, pen);
    SelectObject(source, previousSource);
    SelectObject(target, previousTarget);
    DeleteDC(source);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return lit;
}

// Fills the fields every control here shares; the position is set later by Place. Notifications go
// to the gallery window through GalleryNotifyTarget, with the given flags.
I2pRecord Record(HWND gallery, uint16_t id, uint32_t style, HBITMAP off, HBITMAP on, int width,
                 int height, uint32_t flags = 0) {
    I2pRecord record = {};
    record.owner = gallery;
    record.id = id;
    record.width = width;
    record.height = height;
    record.offBitmap = off;
    record.onBitmap = on;
    record.style = style;
    record.target = GalleryNotifyTarget(gallery, flags);
    return record;
}

// The name is what a screen reader says (for a selector, then its states,
// one per line); the label is the caption drawn under the control.
HWND Place(HWND gallery, I2pRecord record, int x, int y, const char* label, const char* name) {
    record.x = x;
    record.y = y;
    // The record travels as the creation parameter, and the control id doubles as the child's
    // HMENU id.
    HWND control = CreateWindowExA(0, kI2pClassName, name, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y,
                                   record.width, record.height, gallery,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(record.id)),
                                   ToolkitInstance(), &record);
    RECT size = {};
    GetClientRect(control, &size);  // a control of size 0 took its bitmap's
    // The caption goes 4 pixels below the control's real client height, so controls sized from
    // their bitmap still get it underneath.
    AddGalleryLabel(gallery, x, y + size.bottom + 4, label);
    return control;
}

// Reads one dimension of a toolkit bitmap and passes null for the other; BitmapHeight does the
// same for the height.
int BitmapWidth(uint16_t index) {
    int width = 0;
    BitmapSize(ToolkitBitmap(index), &width, nullptr);
    return width;
}

int BitmapHeight(uint16_t index) {
    int height = 0;
    BitmapSize(ToolkitBitmap(index), nullptr, &height);
    return height;
}

// Opens the dialog just below the Enter-a-value button, starting from the last value entered, and
// shows the result on the notification line with three places, as notifications are shown.
void EnterValueAndShow() {
    RECT frame;
    GetWindowRect(g_section.enterValue, &frame);
    const float entered =
        EnterValue(g_section.gallery, MakeDrawStyle(kPaletteBlack, kPaletteGrey230, kArial16Bold),
                   frame.left, frame.bottom + 4, g_section.seconds);
    char text[96];
    if (entered == kValueEntryCancelled) {
        std::snprintf(text, sizeof(text), "value entry: cancelled");
    } else {
        g_section.seconds = entered;
        char value[48];
        FormatValue(entered, value, sizeof(value), 3, 0, 0);
        std::snprintf(text, sizeof(text), "value entry: %s s", value);
    }
    ShowGalleryLine(g_section.gallery, text);
}

// Only WM_COMMAND is handled here; other messages go to the default procedure. Commands from any
// other id are ignored.
LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (LOWORD(wParam)) {
        case kClearId:
            // Clearing sends the set button a set-value command with 0, then reports it on the
            // line.
            SendMessageA(g_section.setButton, WM_COMMAND, kCommandSetValue, FloatParam(0.0f));
            ShowGalleryLine(g_section.gallery, "set button cleared");
            return 0;
        case kEnterValueId:
            EnterValueAndShow();
            return 0;
        default:
            return 0;
    }
}

// HWND_MESSAGE makes a message-only window that is never shown and exists only to receive
// WM_COMMAND. The result of the class registration is not checked.
HWND CreateHelper() {
    RegisterGalleryClass(ToolkitInstance(), kHelperClass, HelperProc, 0);
    return CreateWindowExA(0, kHelperClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           ToolkitInstance(), nullptr);
}

// A button whose presses go to the helper instead of the notification line.
I2pRecord HelperButton(HWND gallery, uint16_t id) {
    // Starts as a plain push button with sizes of 0, then points its target at g_section.helper.
    // CreateHelper must run first, as it does in MakeButtonsSection.
    I2pRecord record = Record(gallery, id, kI2pPushButton, ToolkitBitmap(kButtonUp),
                              ToolkitBitmap(kButtonDown), 0, 0);
    record.target.window = g_section.helper;
    return record;
}

void MakeSelectors(HWND gallery, int left, int top) {
    static const char* const kAcross[] = {"A", "B", "C", "D"};
    static const char* const kDown[] = {"Hi", "Mid", "Lo"};
    static const char* const kOff[] = {"1", "2", "3"};
    // Static, so the picture arrays that the records point to stay alive after this function
    // returns.
    static SelectorArt across, down, disabled;
    // The across selector gets four pictures, each with a different cell lit; the down and
    // disabled selectors get three.
    for (int i = 0; i < 4; ++i) {
        across.pictures[i] = MakePicture(120, 24, 4, i, true, kAcross, false);
    }
    for (int i = 0; i < 3; ++i) {
        down.pictures[i] = MakePicture(34, 78, 3, i, false, kDown, false);
        disabled.pictures[i] = MakePicture(90, 24, 3, i, true, kOff, false);
    }
    // Drawn with no lit cell and dim set, then used as the disabled selector's disabledBitmap.
    HBITMAP dimmed = MakePicture(90, 24, 3, -1, true, kOff, true);

    I2pRecord record =
        Record(gallery, kAcrossId, kI2pSelector | kI2pHorizontal, nullptr, nullptr, 120, 24);
    record.statePictures = across.pictures;
    record.stateCount = 4;
    // The name's first line names the control; each later line is one state, in state order.
    Place(gallery, record, left, top + 27, "selector across (right-click: modes)",
          "Selector across\nA\nB\nC\nD");

    record = Record(gallery, kDownId, kI2pSelector, nullptr, nullptr, 34, 78);
    record.statePictures = down.pictures;
    record.stateCount = 3;
    Place(gallery, record, left + 250, top, "selector down", "Selector down\nHi\nMid\nLo");

    record = Record(gallery, kDisabledSelectorId, kI2pSelector | kI2pHorizontal, nullptr, nullptr,
                    90, 24);
    record.statePictures = disabled.pictures;
    record.stateCount = 3;
    record.disabledBitmap = dimmed;
    HWND off = Place(gallery, record, left + 340, top + 27, "disabled selector",
                     "Disabled selector\n1\n2\n3");
    // Disabled after creation with kCommandDisable, the same way as the disabled push button.
    SendMessageA(off, WM_COMMAND, kCommandDisable, 0);
}

}  // namespace

// The gallery and the helper must be set before any HelperButton call, because HelperButton reads
// g_section.helper. The buttons form one row, the selectors sit 62 pixels below it and the value
// button 170 below.
void MakeButtonsSection(HWND gallery, const RECT* area) {
    g_section.gallery = gallery;
    g_section.helper = CreateHelper();
    g_section.seconds = 1.0f;
    const int left = area->left + 10;
    const int top = area->top + 14;
    const int buttonWidth = BitmapWidth(kButtonUp), buttonHeight = BitmapHeight(kButtonUp);

    Place(gallery,
          Record(gallery, kPushId, kI2pPushButton, ToolkitBitmap(kButtonUp),
                 ToolkitBitmap(kButtonDown), buttonWidth, buttonHeight),
          left, top, "push", "Push");
    Place(gallery,
          Record(gallery, kRepeatId, kI2pPushButton | kI2pRepeat, ToolkitBitmap(kButtonUp),
                 ToolkitBitmap(kButtonDown), buttonWidth, buttonHeight),
          left + 60, top, "repeat", "Repeat");
    Place(gallery,
          Record(gallery, kSwitchId, kI2pSwitch, ToolkitBitmap(kToggleOff),
                 ToolkitBitmap(kToggleOn), 0, 0),
          left + 125, top + 4, "switch", "Switch");
    // Kept so that the Clear handler can send this button its value of 0.
    g_section.setButton = Place(gallery,
                                Record(gallery, kSetId, kI2pSetButton, ToolkitBitmap(kLampOff),
                                       ToolkitBitmap(kLampOn), 0, 0),
                                left + 185, top + 4, "set", "Set");
    Place(gallery, HelperButton(gallery, kClearId), left + 215, top, "clear", "Clear");

    // Both sides use the knob face's width. The off face is the plain knob and the on face comes
    // from MakeLitKnob.
    I2pRecord round = Record(gallery, kRoundId, kI2pSwitch, ToolkitBitmap(kKnobFace), MakeLitKnob(),
                             BitmapWidth(kKnobFace), BitmapWidth(kKnobFace));
    round.faceStyle = kI2pRoundFace;
    Place(gallery, round, left + 275, top - 4, "round", "Round switch");

    HWND push = Place(gallery,
                      Record(gallery, kDisabledPushId, kI2pPushButton, ToolkitBitmap(kButtonUp),
                             ToolkitBitmap(kButtonDown), buttonWidth, buttonHeight),
                      left + 340, top, "disabled", "Disabled push");
    SendMessageA(push, WM_COMMAND, kCommandDisable, 0);

    MakeSelectors(gallery, left, top + 62);

    // Kept so that the dialog can open just below this button.
    g_section.enterValue = Place(gallery, HelperButton(gallery, kEnterValueId), left, top + 170,
                                 "enter a value (dialog)", "Enter a value");
}
