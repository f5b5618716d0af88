// The 2D list; see list_2d.h. The owner draws each shown line through the
// callback, so painting and scrolling cost what is visible, whatever the count.
#include "toolkit/controls/list_2d.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/list_2d_accessibility.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

namespace {

// Thumb positions always run 0..1000, whatever the line count; ScrollPosition and the thumb case
// of List2DOnVScroll map between them and top lines.
constexpr int kScrollRange = 1000;  // the thumb maps 0..1000 onto the lines
constexpr int kWheelLines = 3;      // lines per wheel notch
// The tab puts the key name in the menu's right-aligned shortcut column.
constexpr char kFirstLineItem[] = "First line\t[HOME]";
constexpr char kLastLineItem[] = "Last line\t[End]";

// The current selection is copied into the shared context before every callback, so the owner
// always sees it. Returns the callback's result, or 0 without a callback.
int Notify(List2DRecord* list, int code) {
    if (list->callback == nullptr) {
        return 0;
    }
    list->context.selectionFirst = list->selectionFirst;
    list->context.selectionLast = list->selectionLast;
    return list->callback(list->userData, code, &list->context);
}

// At least one, even when the window is shorter than a line, so cursor scrolling still has a row
// to show the cursor in.
int ShownRows(const List2DRecord* list) {
    return std::max(list->visibleLines, 1);
}

// GetKeyState sets the high bit, making the value negative, while the key is down.
bool CtrlHeld() {
    return GetKeyState(VK_CONTROL) < 0;
}

// The cursor's line and its top y, for the codes that report where it is.
void PointAtCursor(List2DRecord* list) {
    // Lines count from 1. top is relative to the window and is negative when the cursor sits above
    // the shown lines.
    list->context.line = list->selectionFirst;
    list->context.top = (list->selectionFirst - list->topLine) * list->lineHeight;
}

// The first row whose band [top, top + line height] holds y; 0 when none.
int LineAt(const List2DRecord* list, int y) {
    if (y < 0) {
        return 0;
    }
    int row = y / list->lineHeight;
    if (row > 0 && y % list->lineHeight == 0) {
        --row;  // a band's bottom edge belongs to it
    }
    return row <= list->visibleLines ? list->topLine + row : 0;
}

int ScrollPosition(const List2DRecord* list) {
    return list->lineCount - 1 > 1 ? MulDiv64(list->topLine - 1, kScrollRange, list->lineCount - 1)
                                   : 0;
}

// Most line steps through a long list leave the thumb where it is; setting it
// again would still repaint the scroll bar.
void UpdateScrollPosition(const List2DRecord* list) {
    const int position = ScrollPosition(list);
    if (position != GetScrollPos(list->window, SB_VERT)) {
        SetScrollPos(list->window, SB_VERT, position, TRUE);
    }
}

// Moves the view so that the top line is `top` (kept within 1 .. line count).
void ScrollToLine(List2DRecord* list, int64_t top) {
    // Clamped to 1..lineCount, and to 1 for an empty list; e.g. 50 lines: -3 becomes 1 and 80
    // becomes 50. int64_t lets callers add without overflowing int.
    const int last = std::max(list->lineCount, 1);
    const int wanted = static_cast<int>(std::min<int64_t>(std::max<int64_t>(top, 1), last));
    if (wanted == list->topLine) {
        return;
    }
    // Positive when the view moves up, which moves the shown content down.
    const int shift = list->topLine - wanted;
    list->topLine = wanted;
    UpdateScrollPosition(list);
    // When some shown rows survive the shift, their pixels move by shift line heights and only the
    // uncovered band is invalidated. E.g. 10 visible rows and shift 3: a 3-row scroll.
    if (shift > -list->visibleLines - 1 && shift < list->visibleLines + 1) {
        ScrollWindow(list->window, 0, shift * list->lineHeight, nullptr, nullptr);
    } else {
        // Nothing shown stays on screen: repaint instead of moving pixels.
        InvalidateRect(list->window, nullptr, FALSE);
    }
}

// After a cursor move: bring the cursor into the shown lines, repaint, tell.
void CursorMoved(List2DRecord* list) {
    // Scrolls as little as possible: a cursor below the shown rows becomes the bottom row, one
    // above them the top row. E.g. 10 rows, top 1, cursor 15: top becomes 6. topLine is set
    // directly because the whole window is repainted anyway.
    const int rows = ShownRows(list);
    int top = list->topLine;
    if (list->selectionFirst > top + rows - 1) {
        top = list->selectionFirst - rows + 1;
    } else if (list->selectionFirst < top) {
        top = list->selectionFirst;
    }
    list->topLine = top;
    UpdateScrollPosition(list);
    InvalidateRect(list->window, nullptr, FALSE);
    List2DAnnounceSelection(list);
    list->context.line = list->selectionFirst;
    list->context.selected = 1;
    Notify(list, kList2DCursorMoved);
}

// Clamped at the last line, and the selection collapses to the cursor. Does nothing when already
// on the last line or when the toolkit isn't running.
void CursorDown(List2DRecord* list, int64_t lines) {
    if (!ToolkitRunning() || list->selectionFirst >= list->lineCount) {
        return;
    }
    list->selectionFirst =
        static_cast<int>(std::min<int64_t>(list->selectionFirst + lines, list->lineCount));
    list->selectionLast = list->selectionFirst;
    CursorMoved(list);
}

void CursorUp(List2DRecord* list, int64_t lines) {
    if (!ToolkitRunning() || list->selectionFirst == 1) {
        return;
    }
    list->selectionFirst = static_cast<int>(std::max<int64_t>(list->selectionFirst - lines, 1));
    list->selectionLast = list->selectionFirst;
    CursorMoved(list);
}

// A missing record fails creation with -1. lineHeight is forced to at least 1 because LineAt,
// List2DOnSize and visibleLines divide by it. visibleLines counts only whole rows.
LRESULT List2DOnCreate(HWND window, LPARAM lParam) {
    auto* list = AttachRecord<List2DRecord>(window, lParam);
    if (list == nullptr) {
        return -1;
    }
    list->window = window;
    list->context.list = window;
    list->context.controlId = list->controlId;
    list->lineHeight = std::max(list->lineHeight, 1);  // it divides
    list->topLine = 1;
    list->selectionFirst = 1;
    list->selectionLast = 1;
    list->visibleLines = list->height / list->lineHeight;
    SetScrollRange(window, SB_VERT, 0, kScrollRange, FALSE);
    list->contextMenu = CreatePopupMenu();
    AppendMenuA(list->contextMenu, MF_STRING, kList2DFirstLine, kFirstLineItem);
    AppendMenuA(list->contextMenu, MF_STRING, kList2DLastLine, kLastLineItem);
    return 0;
}

// The menu is destroyed before the record is detached, since the record holds its handle.
void List2DOnDestroy(HWND window, List2DRecord* list) {
    if (list->contextMenu != nullptr) {
        DestroyMenu(list->contextMenu);
    }
    DetachControlRecord(window);
}

// Position and size come from the window rectangle in screen coordinates. context.right leaves out
// the scroll bar's width.
void List2DOnSize(List2DRecord* list) {
    RECT frame;
    GetWindowRect(list->window, &frame);
    list->x = frame.left;
    list->y = frame.top;
    list->width = frame.right - frame.left;
    list->height = frame.bottom - frame.top;
    list->visibleLines = list->height / list->lineHeight;
    list->context.right = list->width - GetSystemMetrics(SM_CXVSCROLL);
}

// Every shown row, and the partly shown one below them, even past the last
// line: the owner decides what such a row shows.
void List2DPaint(const List2DRecord* list, HDC dc) {
    if (list->callback == nullptr) {
        return;
    }
    // A copy, so painting leaves the record's context unchanged. For each row, clipHeight stops at
    // the window's bottom. E.g. height 95, line height 20, 4 whole rows: row 4 has top 80 and clip
    // min(20, 16) = 16.
    List2DLineContext context = list->context;
    context.selectionFirst = list->selectionFirst;
    context.selectionLast = list->selectionLast;
    context.dc = dc;
    for (int row = 0; row <= list->visibleLines; ++row) {
        context.line = list->topLine + row;
        context.top = row * list->lineHeight;
        context.clipHeight = std::min(list->lineHeight, list->height - context.top + 1);
        context.selected =
            context.line >= list->selectionFirst && context.line <= list->selectionLast;
        list->callback(list->userData, kList2DDrawLine, &context);
    }
    // A closing kList2DDrawn follows the rows, carrying the last row's context.
    list->callback(list->userData, kList2DDrawn, &context);
}

void List2DOnPaint(const List2DRecord* list) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(list->window, &paint);
    // BeginPaint and EndPaint still run while the toolkit isn't running, so the region is
    // validated without drawing.
    if (ToolkitRunning()) {
        List2DPaint(list, dc);
    }
    EndPaint(list->window, &paint);
}

// Left or right button: the clicked line becomes the selection (Shift with a
// left click moves one end of it), then the owner hears of it.
void List2DOnClick(List2DRecord* list, int x, int y, WPARAM keys, bool right) {
    // x and y are stored even when the click misses every line.
    list->context.x = x;
    list->context.top = y;
    const int line = LineAt(list, y);
    // A click below the last line changes nothing and sends no notification.
    if (line == 0 || line > list->lineCount) {
        return;
    }
    // Shift+left click above the selection moves its first end, otherwise the last end. Without
    // kList2DShiftExtends, the selection collapses to the clicked line. E.g. selection 5..8,
    // Shift+click 3: 3..8 with the style, 3..3 without.
    const bool extends = (list->style & kList2DShiftExtends) != 0;
    if (!right && (keys & MK_SHIFT)) {
        if (line < list->selectionFirst) {
            list->selectionFirst = line;
            if (!extends) {
                list->selectionLast = line;
            }
        } else {
            list->selectionLast = line;
            if (!extends) {
                list->selectionFirst = line;
            }
        }
    } else {
        list->selectionFirst = line;
        list->selectionLast = line;
    }
    List2DAnnounceSelection(list);
    list->context.line = line;
    list->context.selected = 1;
    list->context.extra =
        (right ? kList2DRightClick : 0) | ((keys & MK_CONTROL) ? kList2DCtrlClick : 0);
    Notify(list, kList2DClicked);
}

void List2DOnLeftButtonDown(List2DRecord* list, int x, int y, WPARAM keys) {
    if (!ToolkitRunning()) {
        return;
    }
    List2DOnClick(list, x, y, keys, false);
    InvalidateRect(list->window, nullptr, FALSE);
}

void List2DOnRightButtonDown(List2DRecord* list, int x, int y, WPARAM keys) {
    if (!ToolkitRunning()) {
        return;
    }
    List2DOnClick(list, x, y, keys, true);
    InvalidateRect(list->window, nullptr, FALSE);
    // First and Last line are greyed with fewer than two lines. The owner receives the menu handle
    // in extra, and the menu shows only if its callback returns nonzero.
    const UINT state = list->lineCount >= 2 ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(list->contextMenu, kList2DFirstLine, MF_BYCOMMAND | state);
    EnableMenuItem(list->contextMenu, kList2DLastLine, MF_BYCOMMAND | state);
    list->context.extra = reinterpret_cast<uintptr_t>(list->contextMenu);
    if (Notify(list, kList2DMenuOpens) != 0) {
        POINT point = {x, y};
        ClientToScreen(list->window, &point);
        TrackPopupMenu(list->contextMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, list->window,
                       nullptr);
    }
}

void List2DOnKeyDown(List2DRecord* list, WPARAM key, LPARAM lParam) {
    static const NotifyTarget kTabAndEscapeOnly = {};
    if (ForwardKeyToOwner(&kTabAndEscapeOnly, list->owner, WM_KEYDOWN, key, lParam)) {
        return;
    }
    switch (key) {
        // Page keys move one line fewer than the shown rows; e.g. 10 rows move 9.
        case VK_PRIOR:
            CursorUp(list, ShownRows(list) - 1);
            return;
        case VK_NEXT:
            CursorDown(list, ShownRows(list) - 1);
            return;
        // Home and End move by more than the line count, which the clamping turns into the first
        // or last line.
        case VK_HOME:
            CursorUp(list, int64_t{list->lineCount} + 1);
            return;
        case VK_END:
            CursorDown(list, int64_t{list->lineCount} + 1);
            return;
        case VK_UP:
            CursorUp(list, 1);
            return;
        case VK_DOWN:
            CursorDown(list, 1);
            return;
        case 'A':
            if (CtrlHeld()) {
                Notify(list, kList2DSelectAll);
            }
            return;
        case VK_TAB:
        case VK_ESCAPE:
            return;  // without an owner
        // Any other key goes to the owner with the cursor's line and position, and the key code in
        // extra.
        default:
            PointAtCursor(list);
            list->context.extra = key;
            Notify(list, kList2DKey);
            return;
    }
}

// Only characters typed with Ctrl are handled. A Ctrl letter arrives as its control code, 'C' -
// '@' being 3. Unlisted ones go out as kList2DOtherCtrlChar.
void List2DOnChar(List2DRecord* list, WPARAM character) {
    if (!CtrlHeld()) {
        return;
    }
    int code = kList2DOtherCtrlChar;
    switch (character) {
        case 'C' - '@':
            code = kList2DCopy;
            break;
        case 'V' - '@':
            code = kList2DPaste;
            break;
        case 'X' - '@':
            code = kList2DCut;
            break;
        default:
            break;
    }
    PointAtCursor(list);
    Notify(list, code);
}

// The thumb's position: the message carries only its low 16 bits, the scroll
// information the whole of it while the thumb is tracked.
int ThumbPosition(HWND window, WPARAM wParam) {
    const int reported = HIWORD(wParam);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    // The tracking position is used only when its low 16 bits match the message's, so it belongs
    // to this same thumb move.
    if (GetScrollInfo(window, SB_VERT, &info) && (info.nTrackPos & 0xFFFF) == reported) {
        return info.nTrackPos;
    }
    return reported;
}

void List2DOnVScroll(List2DRecord* list, WPARAM wParam) {
    const int64_t page = ShownRows(list);
    const int64_t top = list->topLine;
    int64_t wanted = top;
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            wanted = top - 1;
            break;
        case SB_LINEDOWN:
            wanted = top + 1;
            break;
        case SB_PAGEUP:
            wanted = top - page;
            break;
        case SB_PAGEDOWN:
            wanted = top + page;
            break;
        case SB_TOP:
            wanted = 1;
            break;
        case SB_BOTTOM:
            // The last line on the last whole row, as End shows it.
            wanted = int64_t{list->lineCount} - page + 1;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            wanted = int64_t{ThumbPosition(list->window, wParam)} * (list->lineCount - 1) /
                         kScrollRange +
                     1;
            break;
        default:
            break;
    }
    ScrollToLine(list, wanted);
}

void List2DOnWheel(List2DRecord* list, WPARAM wParam) {
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    // A forward notch of 120 scrolls up 3 lines. A delta below 40 truncates to 0 lines, so nothing
    // moves.
    ScrollToLine(list, int64_t{list->topLine} - delta * kWheelLines / WHEEL_DELTA);
}

// Context-menu commands move the cursor. Commands in the owner's item range are passed on with the
// id in extra; any other command is ignored.
void List2DOnCommand(List2DRecord* list, WPARAM wParam) {
    const uint16_t command = LOWORD(wParam);
    switch (command) {
        case kList2DCursorDown:
            CursorDown(list, 1);
            return;
        case kList2DCursorUp:
            CursorUp(list, 1);
            return;
        case kList2DFirstLine:
            CursorUp(list, int64_t{list->lineCount} + 1);
            return;
        case kList2DLastLine:
            CursorDown(list, int64_t{list->lineCount} + 1);
            return;
        default:
            if (command >= kList2DOwnerItemFirst && command <= kList2DOwnerItemLast) {
                list->context.extra = command;
                Notify(list, kList2DMenuCommand);
            }
            return;
    }
}

// Until a record is attached, only WM_CREATE is handled, since it attaches one; every other
// message gets default processing.
LRESULT CALLBACK List2DProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = RecordOf<List2DRecord>(window);
    if (list == nullptr) {
        return message == WM_CREATE ? List2DOnCreate(window, lParam)
                                    : DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_DESTROY:
            List2DOnDestroy(window, list);
            return 0;
        case WM_SIZE:
            List2DOnSize(list);
            return 0;
        case WM_PAINT:
            List2DOnPaint(list);
            return 0;
        case WM_PRINTCLIENT:
            // Drawing into a DC the caller gives (printing), as WM_PAINT would.
            if (ToolkitRunning()) {
                List2DPaint(list, reinterpret_cast<HDC>(wParam));
            }
            return 0;
        case WM_KEYDOWN:
            List2DOnKeyDown(list, wParam, lParam);
            return 0;
        case WM_CHAR:
            List2DOnChar(list, wParam);
            return 0;
        case WM_VSCROLL:
            List2DOnVScroll(list, wParam);
            return 0;
        case WM_MOUSEWHEEL:
            List2DOnWheel(list, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            List2DOnLeftButtonDown(list, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam);
            return 0;
        case WM_RBUTTONDOWN:
            List2DOnRightButtonDown(list, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam);
            return 0;
        // Consumed with nothing to do.
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            return 0;
        case WM_COMMAND:
            List2DOnCommand(list, wParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Focus changes update the focused flag, and a gained focus is announced to
            // accessibility clients.
            SetControlFocused(window, &list->focused, message == WM_SETFOCUS, 0);
            if (message == WM_SETFOCUS) {
                List2DAnnounceFocus(list);
            }
            return 0;
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_GETOBJECT:
            return List2DAnswerAccessible(window, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// The class registration data: name, redraw style, window procedure and the error reported when
// registration fails.
const ControlClass k2DListClass = {k2DListClassName, kControlRedraw, List2DProc,
                                   k2DListClassFailed, 0};
