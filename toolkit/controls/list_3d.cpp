// The 3D list; see list_3d.h. Every change redraws the back buffer through the
// owner's callback; WM_PAINT only shows it.
#include "toolkit/controls/list_3d.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/list_3d_accessibility.h"
#include "toolkit/controls/list_3d_panels.h"
#include "toolkit/draw.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kDefaultPositionsItem[] = "Default Panel Position\t[BACKSPACE]";
constexpr char kFirstLineItem[] = "First line\t[HOME]";
constexpr char kLastLineItem[] = "Last line\t[End]";

// The selected line and the front panel: what the key and command codes report.
int NotifyAtSelection(List3DRecord* list, int code) {
    // The shared context record is filled in place, so the owner sees the selected line and the
    // front panel's number; with no callback the code or command reports 0.
    if (list->callback == nullptr) {
        return 0;
    }
    list->context.line = list->selectedLine;
    list->context.panel = List3DFrontPanel(list);
    list->context.selectedLine = list->selectedLine;
    return list->callback(list->userData, code, &list->context);
}

void Redraw(List3DRecord* list) {
    List3DDrawBackBuffer(list);
    // FALSE skips erasing because the back buffer covers the whole client area, so nothing is
    // cleared before the copy.
    InvalidateRect(list->window, nullptr, FALSE);
}

// The background: the creator's bitmap, else what the screen shows where the
// window stands now.
void CaptureBackground(List3DRecord* list) {
    // Both bitmaps match the screen's format and the window's size; the background is filled here
    // once, while the back buffer is filled by each redraw.
    HDC screen = GetDC(nullptr);
    list->background = CreateCompatibleBitmap(screen, list->width, list->height);
    list->backBuffer = CreateCompatibleBitmap(screen, list->width, list->height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, list->background);
    if (list->backgroundSource != nullptr) {
        DrawBitmapFrom(dc, list->backgroundSource, 0, 0, list->sourceX, list->sourceY,
                       list->width, list->height);
    } else {
        RECT frame;
        GetWindowRect(list->window, &frame);
        // The window rectangle gives the screen position, so the copy holds whatever the screen
        // shows inside the window's frame at this moment.
        BitBlt(dc, 0, 0, list->width, list->height, screen, frame.left, frame.top, SRCCOPY);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

LRESULT List3DOnCreate(HWND window, LPARAM lParam) {
    auto* list = AttachRecord<List3DRecord>(window, lParam);
    if (list == nullptr) {
        // Returning -1 from WM_CREATE makes CreateWindowExA fail and return null.
        return -1;
    }
    list->window = window;
    list->focused = 0;
    list->firstLine = 1;
    list->selectedLine = 1;
    list->lineHeight = std::max(list->lineHeight, 1);  // it divides
    // Counted with the panels asked for, before their number is cut.
    list->visibleLines = std::max(
        0, (list->height - (list->panelCount - 1) * list->panelStep - list->titleHeight) /
               list->lineHeight);
    list->panelCount = std::min(std::max(list->panelCount, 1), kList3DMaxPanels);
    // The panel places must exist before the drag bounds and the first redraw ask for panel
    // positions.
    List3DDefaultPositions(list);
    CaptureBackground(list);
    // The drag is bounded from the left margin and the front panel's top to the window's size.
    RectDragInit(&list->drag, window, list->leftMargin,
                 List3DPanelTop(list, list->panelCount - 1), list->width, list->height);
    list->context.controlId = list->controlId;
    list->context.list = window;
    // The item ids are the list's own command ids, so a chosen item returns through WM_COMMAND to
    // List3DOnCommand; the menu lives until WM_DESTROY.
    list->contextMenu = CreatePopupMenu();
    AppendMenuA(list->contextMenu, MF_STRING, kList3DDefaultPositions, kDefaultPositionsItem);
    AppendMenuA(list->contextMenu, MF_STRING, kList3DFirstLine, kFirstLineItem);
    AppendMenuA(list->contextMenu, MF_STRING, kList3DLastLine, kLastLineItem);
    Redraw(list);
    return 0;
}

void List3DOnDestroy(HWND window, List3DRecord* list) {
    if (list->backBuffer != nullptr) {
        DeleteObject(list->backBuffer);
    }
    if (list->background != nullptr) {
        DeleteObject(list->background);
    }
    if (list->contextMenu != nullptr) {
        DestroyMenu(list->contextMenu);
    }
    // After this the procedure finds no record, so later messages go to DefWindowProcA.
    DetachControlRecord(window);
}

void List3DPaint(const List3DRecord* list, HDC dc) {
    if (list->backBuffer != nullptr) {
        DrawBitmap(dc, list->backBuffer, 0, 0, list->width, list->height);
    }
    if (list->focused) {
        // The corner mark is drawn over the copied buffer on each paint, so focus changes need no
        // buffer redraw.
        DrawCornerMark(dc, 0, 0);
    }
}

void List3DOnPaint(const List3DRecord* list) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(list->window, &paint);
    List3DPaint(list, dc);
    EndPaint(list->window, &paint);
}

// Keeps the selected line among the shown lines after a cursor move.
void ShowSelected(List3DRecord* list) {
    // At least one row is kept so a list too short for a whole line still scrolls to the
    // selection.
    const int rows = std::max(list->visibleLines, 1);
    if (list->selectedLine > list->firstLine + rows - 1) {
        list->firstLine = list->selectedLine - rows + 1;
    } else if (list->selectedLine >= 1 && list->selectedLine < list->firstLine) {
        list->firstLine = list->selectedLine;
    }
}

void CursorDown(List3DRecord* list, int64_t lines) {
    if (list->selectedLine >= list->lineCount) {
        return;
    }
    // The sum is taken in 64 bits because Home and End pass the line count plus one, which could
    // overflow an int; the result is clamped to the last line.
    list->selectedLine =
        static_cast<int>(std::min<int64_t>(list->selectedLine + lines, list->lineCount));
    ShowSelected(list);
    Redraw(list);
}

void CursorUp(List3DRecord* list, int64_t lines) {
    if (list->selectedLine == 1) {
        return;
    }
    list->selectedLine = static_cast<int>(std::max<int64_t>(list->selectedLine - lines, 1));
    ShowSelected(list);
    Redraw(list);
}

// Command 5: the line given as a float, shown with as many lines below it as fit.
void SelectLine(List3DRecord* list, float value) {
    // The negated test also rejects NaN, which fails every comparison.
    if (!(value >= 1.0f) || value > static_cast<float>(list->lineCount)) {
        return;
    }
    const int line = static_cast<int>(value);
    if (line > list->lineCount || line == list->selectedLine) {
        return;
    }
    list->selectedLine = line;
    if (line < list->firstLine || line > list->firstLine + list->visibleLines - 1) {
        list->firstLine = std::max(1, std::min(line, list->lineCount - list->visibleLines + 1));
    }
    Redraw(list);
}

void StartTitleDrag(List3DRecord* list, int x, int y) {
    const int front = list->panelCount - 1;
    const int top = List3DPanelTop(list, front);
    // The drag rectangle is the front panel from its top down to the window's bottom.
    RectDragBegin(&list->drag, x, y, List3DPanelLeft(list, front), top, list->panelWidth,
                  list->height - top);
}

void List3DOnLeftButtonDown(List3DRecord* list, int x, int y) {
    if (!ToolkitRunning()) {
        return;
    }
    const List3DHit hit = List3DHitTest(list, x, y);
    if (hit.panel == 0) {
        // A click on the row-label column clears the selection.
        list->selectedLine = 0;
        Redraw(list);
        return;
    }
    // The click first brings its panel to the front, so a title click drags the panel just
    // clicked.
    bool changed = List3DBringToFront(list, hit.panel) != 0;
    if (hit.line == 0) {
        if (changed) {
            Redraw(list);
        }
        StartTitleDrag(list, x, y);
        return;
    }
    if (hit.line == list->selectedLine) {
        list->context.line = hit.line;
        list->context.panel = hit.panel;
        list->context.selectedLine = list->selectedLine;
        if (list->callback != nullptr &&
            list->callback(list->userData, kList3DSelectedClicked, &list->context) == 1) {
            changed = true;
        }
    } else if (hit.line <= list->lineCount) {
        // A row below the last line holds no line to select.
        list->selectedLine = hit.line;
        changed = true;
    }
    if (changed) {
        Redraw(list);
    }
}

void List3DOnLeftButtonUp(List3DRecord* list) {
    if (!RectDragActive(&list->drag)) {
        return;
    }
    RectDragEnd(&list->drag);
    // Panel places are offsets from the left margin, so the margin is taken off the drag's final
    // left edge; only the sideways position changes.
    list->order[list->panelCount - 1].x = list->drag.finalLeft - list->leftMargin;
    Redraw(list);
}

void List3DOnRightButtonDown(List3DRecord* list, int x, int y) {
    const List3DHit hit = List3DHitTest(list, x, y);
    if (hit.panel != 0) {
        List3DBringToFront(list, hit.panel);
        if (hit.line != 0 && hit.line <= list->lineCount) {
            list->selectedLine = hit.line;
        }
    }
    // Redrawing before the menu opens shows the new front panel and selection behind it.
    Redraw(list);
    POINT point = {x, y};
    ClientToScreen(list->window, &point);
    // TrackPopupMenu returns once the menu closes; a chosen item arrives as WM_COMMAND to this
    // window.
    TrackPopupMenu(list->contextMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, list->window, nullptr);
}

// Enter and Space: a click one pixel inside the selected line of the front
// panel, when that line is shown.
void ClickSelectedLine(List3DRecord* list) {
    const int row = list->selectedLine - list->firstLine;
    // Nothing happens when no line is selected or the selected line is scrolled out of view.
    if (list->selectedLine < 1 || row < 0 || row >= list->visibleLines) {
        return;
    }
    const int front = list->panelCount - 1;
    // The point is one pixel past the front panel's left edge and below the title and the rows
    // above, so the click lands on the selected line's row as a mouse click would.
    List3DOnLeftButtonDown(list, List3DPanelLeft(list, front) + 1,
                           List3DPanelTop(list, front) + list->titleHeight +
                               row * list->lineHeight + 1);
}

void ChangeFrontPanel(List3DRecord* list, int step) {
    // List3DFrontPanel gives a panel number from 1; Left asks for the next number and Right for
    // the previous, and nothing redraws when that number is out of range or the front stays the
    // same.
    const int wanted = List3DFrontPanel(list) + step;
    if (wanted >= 1 && wanted <= list->panelCount && List3DBringToFront(list, wanted)) {
        Redraw(list);
    }
}

void List3DOnKeyDown(List3DRecord* list, WPARAM key, LPARAM lParam) {
    static const NotifyTarget kTabAndEscapeOnly = {};
    // Tab and Escape go to the owner and end here; every other key falls through.
    if (ForwardKeyToOwner(&kTabAndEscapeOnly, list->owner, WM_KEYDOWN, key, lParam)) {
        return;
    }
    // A page moves one line less than a screenful, so one line stays in view; with one visible
    // line a page moves nothing.
    const int page = std::max(list->visibleLines - 1, 0);
    switch (key) {
        case VK_BACK:
            List3DDefaultPositions(list);
            Redraw(list);
            return;
        case VK_RETURN:
        case VK_SPACE:
            ClickSelectedLine(list);
            return;
        case VK_PRIOR:
            CursorUp(list, page);
            return;
        case VK_NEXT:
            CursorDown(list, page);
            return;
        case VK_HOME:
            CursorUp(list, int64_t{list->lineCount} + 1);
            return;
        case VK_END:
            CursorDown(list, int64_t{list->lineCount} + 1);
            return;
        case VK_LEFT:
            ChangeFrontPanel(list, 1);
            return;
        case VK_RIGHT:
            ChangeFrontPanel(list, -1);
            return;
        case VK_UP:
            CursorUp(list, 1);
            return;
        case VK_DOWN:
            CursorDown(list, 1);
            return;
        default:
            return;
    }
}

void List3DOnChar(List3DRecord* list, WPARAM character) {
    // GetKeyState is negative while Ctrl is down, so characters typed without Ctrl are ignored.
    if (GetKeyState(VK_CONTROL) >= 0) {
        return;
    }
    int code = kList3DOtherCtrlChar;
    switch (character) {
        // With Ctrl held, a letter arrives as its control character: 'C' - '@' is 3, the character
        // Ctrl+C produces.
        case 'C' - '@':
            code = kList3DCopy;
            break;
        case 'X' - '@':
            code = kList3DCut;
            break;
        case 'V' - '@':
            code = kList3DPaste;
            break;
        default:
            break;
    }
    // Every Ctrl character reaches the owner, the unnamed ones as code 0.
    NotifyAtSelection(list, code);
}

LRESULT List3DOnCommand(List3DRecord* list, WPARAM wParam, LPARAM lParam) {
    const uint16_t command = LOWORD(wParam);
    switch (command) {
        case 1:
        case 2:
        case 3:
        case 4:
            // Commands 1 to 4 are consumed and never reach the callback.
            return 0;
        case kList3DSelectLine:
            SelectLine(list, FloatFromParam(lParam));
            return 0;
        case kList3DCursorDown:
            CursorDown(list, 1);
            return 0;
        case kList3DCursorUp:
            CursorUp(list, 1);
            return 0;
        case kList3DDefaultPositions:
            List3DDefaultPositions(list);
            Redraw(list);
            return 0;
        case kList3DFirstLine:
            CursorUp(list, int64_t{list->lineCount} + 1);
            return 0;
        case kList3DLastLine:
            CursorDown(list, int64_t{list->lineCount} + 1);
            return 0;
        default:
            // Any other id, owner menu items included, reaches the callback as its code, and the
            // callback's result is the message's result.
            return NotifyAtSelection(list, command);
    }
}

LRESULT List3DDispatch(HWND window, List3DRecord* list, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            List3DOnDestroy(window, list);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Only gaining focus is announced; losing it leaves screen readers to follow the newly
            // focused window.
            SetControlFocused(window, &list->focused, message == WM_SETFOCUS, 1);
            if (message == WM_SETFOCUS) {
                List3DAnnounceFocus(list);
            }
            return 0;
        case WM_GETOBJECT:
            return List3DAnswerAccessible(window, wParam, lParam);
        case WM_PAINT:
            List3DOnPaint(list);
            return 0;
        case WM_PRINTCLIENT:
            // Drawing into a DC the caller gives (printing), as WM_PAINT would.
            List3DPaint(list, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_MOUSEACTIVATE:
            return TakeFocusOnMouseActivate(window);
        case WM_LBUTTONDOWN:
            List3DOnLeftButtonDown(list, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            // WM_CANCELMODE ends a drag the same way a button release does, so the front panel
            // keeps the place reached.
            List3DOnLeftButtonUp(list);
            return 0;
        case WM_MOUSEMOVE:
            RectDragMove(&list->drag, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_RBUTTONDOWN:
            if (RectDragActive(&list->drag)) {
                // A right click during a drag opens no menu.
                return DefWindowProcA(window, message, wParam, lParam);
            }
            List3DOnRightButtonDown(list, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_KEYDOWN:
            List3DOnKeyDown(list, wParam, lParam);
            return 0;
        case WM_CHAR:
            List3DOnChar(list, wParam);
            return 0;
        case WM_COMMAND:
            return List3DOnCommand(list, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Keys, clicks and commands move the selection and the front panel in many
// ways; screen readers hear of it once, whichever it was.
LRESULT CALLBACK List3DProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = RecordOf<List3DRecord>(window);
    if (list == nullptr) {
        return message == WM_CREATE ? List3DOnCreate(window, lParam)
                                    : DefWindowProcA(window, message, wParam, lParam);
    }
    // The line and front panel are noted before each message so one comparison afterwards covers
    // every path that changes them.
    const List3DSpot before = List3DSpotOf(list);
    const LRESULT result = List3DDispatch(window, list, message, wParam, lParam);
    // WM_DESTROY detaches the record and WM_CLOSE destroys the window, so announcements are
    // skipped unless the window still holds this same record.
    if (IsWindow(window) && RecordOf<List3DRecord>(window) == list) {
        List3DAnnounceChanges(list, before);
    }
    return result;
}

}  // namespace

// WM_CREATE is the only message handled before the record is attached.
const ControlClass k3DListClass = {k3DListClassName, kControlRedraw, List3DProc,
                                   k3DListClassFailed, 0};
