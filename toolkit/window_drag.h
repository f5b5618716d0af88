// Dragging with the mouse: a whole borderless window, followed by a dotted
// outline on the screen until the button is released, and a rectangle inside a
// window, kept within limits. Coordinates are those of the mouse messages.
#pragma once

#include <windows.h>

struct WindowDrag {
    HWND window;
    int dragging;
    int drawn;  // an outline is on the screen
    int lastX;  // screen position of the cursor when the outline was drawn
    int lastY;
    int offsetX;  // cursor minus the window's top-left corner
    int offsetY;
    int startLeft;
    int startTop;
    int widthPlusOne;  // outline size
    int heightPlusOne;
    HWND previousCapture;
};

void DragInit(WindowDrag* drag, HWND window);
// x, y in the window's client coordinates.
void DragBegin(WindowDrag* drag, int x, int y);
void DragMove(WindowDrag* drag, int x, int y);
// Moves the window to where the last DragMove showed it; the release point
// itself does not count.
void DragEnd(WindowDrag* drag, int x, int y);
// Ends a drag without moving the window: erases the outline and releases the
// capture if the window still holds it. For a drag that ends without its
// button (a key that closes the window, another window taking the mouse, the
// window going away); nothing happens when no drag runs.
void DragCancel(WindowDrag* drag);

struct RectDrag {
    HWND window;
    int dragging;
    int drawn;
    int currentLeft;
    int currentTop;
    int offsetX;
    int offsetY;
    int finalLeft;  // the result once the drag ends
    int finalTop;
    int width;
    int height;
    int minX;
    int minY;
    int maxX;
    int maxY;
};

void RectDragInit(RectDrag* drag, HWND window, int minX, int minY, int maxX, int maxY);
void RectDragBegin(RectDrag* drag, int cursorX, int cursorY, int left, int top, int width,
                   int height);
// Keeps the outline within the limits; when the rectangle is wider or taller
// than them, the right and bottom limits win.
void RectDragMove(RectDrag* drag, int x, int y);
void RectDragEnd(RectDrag* drag);
int RectDragActive(const RectDrag* drag);
