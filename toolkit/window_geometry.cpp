// Window hit tests and placement; see window_geometry.h.
#include "toolkit/window_geometry.h"

#include "toolkit/system.h"

#include <algorithm>

// GetClientRect puts the client rectangle's top-left at 0, 0, so x and y are client coordinates;
// PtInRect leaves out the right and bottom edges, so in a client 100 pixels wide x = 100 gives 0.
int PointInClient(HWND window, int x, int y) {
    RECT client;
    GetClientRect(window, &client);
    const POINT point = {x, y};
    return PtInRect(&client, point) ? 1 : 0;
}

void KeepOnScreen(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    // The area's x and y start at the window's top-left corner before MonitorWorkArea fills in the
    // work area, and width and height start at 0.
    int areaX = frame.left, areaY = frame.top, areaWidth = 0, areaHeight = 0;
    MonitorWorkArea(&areaX, &areaY, &areaWidth, &areaHeight);
    int x = frame.left;
    // A window past the right edge is moved left: in an area from x 0 to 1920 with a frame from
    // 1800 to 2000, x becomes 1920 - 201 = 1719, so the frame ends at 1919.
    if (frame.right >= areaX + areaWidth) {
        x = areaX + areaWidth - (frame.right - frame.left + 1);
    }
    int y = frame.top;
    if (frame.bottom >= areaY + areaHeight) {
        y = areaY + areaHeight - (frame.bottom - frame.top + 1);
    }
    // The left and top limits are applied last, so a window larger than the work area keeps its
    // left or top edge on the area and hangs over the other side.
    x = std::max(x, areaX);
    y = std::max(y, areaY);
    // When nothing moved, the window is only shown; otherwise one SetWindowPos both moves and
    // shows it, keeping its size.
    if (x == frame.left && y == frame.top) {
        ShowWindow(window, SW_SHOW);
    } else {
        SetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    }
}
