// The progress bar of the install and uninstall runs; see progress.h.
#include "engine/progress.h"

#include <windows.h>

#include <cstdio>

#include "app/setup_state.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kBarHeight = 20;
constexpr DrawStyle kBarFrameStyle = 0xBD;  // brush 11, pen 13
constexpr DrawStyle kBarFillStyle = 0x11;   // brush 1, pen 1
constexpr int kTextColour = 15;
constexpr int kTextFont = 12;

}  // namespace

void PaintProgress() {
    SetupState* setup = Setup();
    // A negative position means no run is showing progress, so nothing is drawn.
    const int32_t position = setup->progressPosition;
    if (position < 0) {
        return;
    }
    RECT client;
    GetClientRect(setup->mainWindow, &client);
    // w is one less than the client width, and the bar takes the bottom kBarHeight pixels.
    const int w = client.right - client.left - 1;
    const int bottom = client.bottom - client.top;
    const int top = bottom - kBarHeight;

    // A single entry has nothing to divide by: its one step is the whole bar.
    const int32_t last = setup->entryCount > 1 ? static_cast<int32_t>(setup->entryCount - 1) : 0;
    // With 101 entries last is 100, so position 50 gives 50 % and about half of w filled; position
    // 100, the last entry, fills all of w.
    const int filled = last > 0 ? MulDiv64(position, w, last) : w;
    const unsigned percent =
        last > 0 ? static_cast<unsigned>(position) * 100u / static_cast<unsigned>(last) : 100u;

    HDC dc = GetDC(setup->mainWindow);
    FillStyledRect(dc, kBarFrameStyle, 0, top, w, bottom);
    // The fill sits one pixel inside the frame, so a filled width of 2 or less would draw nothing
    // inside it.
    if (filled > 2) {
        FillStyledRect(dc, kBarFillStyle, 1, top + 1, filled - 1, bottom - 1);
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%i %%", static_cast<int>(percent));
    SetTextColor(dc, ToolkitColor(kTextColour));
    SetBkMode(dc, TRANSPARENT);
    // The previous font is put back before the device context is released.
    HGDIOBJ previousFont = SelectObject(dc, ToolkitFont(kTextFont));
    RECT textRect = {0, top, w, bottom};
    DrawTextA(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, previousFont);
    ReleaseDC(setup->mainWindow, dc);
}
