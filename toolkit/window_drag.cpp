// Window and rectangle drags; see window_drag.h.
#include "toolkit/window_drag.h"

#include "toolkit/toolkit.h"

#include <algorithm>

namespace {

// Dotted outline drawn with XOR: drawing it again at the same place erases it.
struct XorOutline {
    HDC dc;
    HGDIOBJ previousPen;
    HGDIOBJ previousBrush;
    int previousMode;
};

// The hollow brush makes Rectangle draw just the outline. The previous objects and mix mode are
// returned for EndOutline, which must run on the same DC before it is released.
XorOutline BeginOutline(HDC dc) {
    XorOutline outline = {dc, nullptr, nullptr, 0};
    outline.previousPen = SelectObject(dc, ToolkitDashDotPen());
    outline.previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    outline.previousMode = SetROP2(dc, R2_XORPEN);
    return outline;
}

void EndOutline(const XorOutline& outline) {
    SetROP2(outline.dc, outline.previousMode);
    SelectObject(outline.dc, outline.previousBrush);
    if (outline.previousPen != nullptr) {
        SelectObject(outline.dc, outline.previousPen);
    }
}

// The window's outline and a cross through the cursor at (x, y) on the screen.
void DrawWindowOutline(HDC dc, const WindowDrag* drag, int x, int y) {
    // The cursor minus the grab offset gives the frame's corner. Example: a frame 200 wide at x
    // 100, grabbed 50 in, with the cursor at 150, gives left 100 and a right edge of 100 + 201.
    const int left = x - drag->offsetX;
    const int top = y - drag->offsetY;
    Rectangle(dc, left, top, left + drag->widthPlusOne, top + drag->heightPlusOne);
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, left + drag->widthPlusOne, y);
    MoveToEx(dc, x, top, nullptr);
    LineTo(dc, x, top + drag->heightPlusOne);
}

POINT ToScreen(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    return point;
}

// Drawn again where it is, the outline is gone.
void EraseWindowOutline(WindowDrag* drag) {
    // drawn records whether an outline is on screen: drawing it again when none is there would
    // leave a mark instead of erasing one.
    if (drag->drawn) {
        HDC screen = GetDC(nullptr);
        const XorOutline outline = BeginOutline(screen);
        DrawWindowOutline(screen, drag, drag->lastX, drag->lastY);
        EndOutline(outline);
        ReleaseDC(nullptr, screen);
        drag->drawn = 0;
    }
}

void EraseRect(HDC dc, const RectDrag* drag) {
    if (drag->drawn) {
        Rectangle(dc, drag->currentLeft, drag->currentTop, drag->currentLeft + drag->width,
                  drag->currentTop + drag->height);
    }
}

}  // namespace

// dragging starts at 0, so move, end and cancel do nothing until DragBegin.
void DragInit(WindowDrag* drag, HWND window) {
    *drag = WindowDrag{};
    drag->window = window;
}

// Coordinates are turned into screen ones because the outline is drawn on the screen DC. The
// capture held before is kept to be given back at the end. Nothing is drawn until the first move.
void DragBegin(WindowDrag* drag, int x, int y) {
    const POINT cursor = ToScreen(drag->window, x, y);
    RECT frame;
    GetWindowRect(drag->window, &frame);
    drag->startLeft = frame.left;
    drag->startTop = frame.top;
    drag->widthPlusOne = frame.right - frame.left + 1;
    drag->heightPlusOne = frame.bottom - frame.top + 1;
    drag->lastX = cursor.x;
    drag->lastY = cursor.y;
    drag->offsetX = cursor.x - frame.left;
    drag->offsetY = cursor.y - frame.top;
    drag->dragging = 1;
    drag->drawn = 0;
    drag->previousCapture = SetCapture(drag->window);
}

void DragMove(WindowDrag* drag, int x, int y) {
    if (!drag->dragging) {
        return;
    }
    const POINT cursor = ToScreen(drag->window, x, y);
    HDC screen = GetDC(nullptr);
    const XorOutline outline = BeginOutline(screen);
    // The old outline is erased at its last point and the new one drawn, in one XOR session.
    if (drag->drawn) {
        DrawWindowOutline(screen, drag, drag->lastX, drag->lastY);
    }
    DrawWindowOutline(screen, drag, cursor.x, cursor.y);
    EndOutline(outline);
    ReleaseDC(nullptr, screen);
    drag->lastX = cursor.x;
    drag->lastY = cursor.y;
    drag->drawn = 1;
}

void DragEnd(WindowDrag* drag, int, int) {
    if (!drag->dragging) {
        return;
    }
    EraseWindowOutline(drag);
    // Ended before the capture goes, so that losing it cancels nothing.
    drag->dragging = 0;
    ReleaseCapture();
    // The coordinates passed in are ignored: the window goes to the last drawn outline. Without a
    // move, lastX and lastY are still the start, so the window stays put.
    SetWindowPos(drag->window, HWND_TOP, drag->lastX - drag->offsetX, drag->lastY - drag->offsetY,
                 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    // The earlier capture goes back unless there was none or it was this window itself.
    if (drag->previousCapture != nullptr && drag->previousCapture != drag->window) {
        SetCapture(drag->previousCapture);
    }
}

// The window stays where it was; the capture is released only if this window still holds it.
void DragCancel(WindowDrag* drag) {
    if (!drag->dragging) {
        return;
    }
    EraseWindowOutline(drag);
    drag->dragging = 0;
    if (GetCapture() == drag->window) {
        ReleaseCapture();
    }
}

void RectDragInit(RectDrag* drag, HWND window, int minX, int minY, int maxX, int maxY) {
    *drag = RectDrag{};
    drag->window = window;
    drag->minX = minX;
    drag->minY = minY;
    drag->maxX = maxX;
    drag->maxY = maxY;
}

// Cursor and rectangle are in the window's client coordinates. The final position is set to the
// start, so a drag ended without a move reports the start.
void RectDragBegin(RectDrag* drag, int cursorX, int cursorY, int left, int top, int width,
                   int height) {
    drag->width = width;
    drag->height = height;
    drag->finalLeft = drag->currentLeft = left;
    drag->finalTop = drag->currentTop = top;
    drag->offsetX = cursorX - left;
    drag->offsetY = cursorY - top;
    drag->dragging = 1;
    drag->drawn = 0;
    SetCapture(drag->window);
}

void RectDragMove(RectDrag* drag, int x, int y) {
    if (!drag->dragging) {
        return;
    }
    // The lower bounds apply first, then the upper ones, so a rectangle wider than the bounds ends
    // up left of minX. Example: bounds 0 to 100, width 30, offset 10: cursor x 95 gives 85, then
    // 70; cursor x 5 gives 0.
    int left = std::max(x - drag->offsetX, drag->minX);
    int top = std::max(y - drag->offsetY, drag->minY);
    if (left + drag->width > drag->maxX) {
        left = drag->maxX - drag->width;
    }
    if (top + drag->height > drag->maxY) {
        top = drag->maxY - drag->height;
    }
    HDC dc = GetDC(drag->window);
    const XorOutline outline = BeginOutline(dc);
    EraseRect(dc, drag);
    Rectangle(dc, left, top, left + drag->width, top + drag->height);
    EndOutline(outline);
    ReleaseDC(drag->window, dc);
    drag->currentLeft = left;
    drag->currentTop = top;
    drag->drawn = 1;
}

void RectDragEnd(RectDrag* drag) {
    if (!drag->dragging) {
        return;
    }
    if (drag->drawn) {
        HDC dc = GetDC(drag->window);
        const XorOutline outline = BeginOutline(dc);
        EraseRect(dc, drag);
        EndOutline(outline);
        ReleaseDC(drag->window, dc);
        drag->drawn = 0;
    }
    ReleaseCapture();
    drag->dragging = 0;
    // The final position becomes the last drawn one; a drag with no move leaves it at the start.
    drag->finalLeft = drag->currentLeft;
    drag->finalTop = drag->currentTop;
}

int RectDragActive(const RectDrag* drag) {
    return drag->dragging;
}
