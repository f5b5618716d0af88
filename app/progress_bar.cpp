// The progress bar of the install and uninstall runs; see progress_bar.h.
#include "app/progress_bar.h"

#include <windows.h>

#include <cstdio>

#include "app/main_window_accessibility.h"
#include "app/program_state.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kBarHeight = 20;
// Filled with the paper's brush, outlined with the ink's pen.
constexpr DrawStyle kBarFrameStyle = MakeDrawStyle(kPaletteGrey180, kPaletteGrey110);
constexpr DrawStyle kBarFillStyle = MakeDrawStyle(kPaletteRed, kPaletteRed);
constexpr uint16_t kTextColour = kPaletteWhite;
constexpr uint16_t kTextFont = kArial26Heavy;

// What the bar shows: everything that decides its pixels.
struct ProgressPicture {
    // The bar's right edge, one less than the client width; bottom is the client height.
    int width;  // client width - 1
    int bottom;
    int filled;
    unsigned percent;
};

constexpr DWORD kStepPaintInterval = 20;  // milliseconds

// The -1 fields match no real picture, so the first check always draws.
ProgressPicture g_painted = {-1, -1, -1, 0};
// Starting one interval back lets the first run step paint at once; the unsigned subtraction in
// OnRunStep still holds when the tick count wraps.
DWORD g_paintedAt = GetTickCount() - kStepPaintInterval;
// -1 so the first drawn percentage is always announced.
int g_announcedPercent = -1;

ProgressPicture CurrentPicture(const ProgramState* program) {
    RECT client;
    GetClientRect(program->mainWindow, &client);
    ProgressPicture picture;
    picture.width = client.right - client.left - 1;
    picture.bottom = client.bottom - client.top;
    // A single entry has nothing to divide by: its one step is the whole bar.
    const int32_t position = program->progressPosition;
    const uint32_t count = program->setup.data.count;
    // Example: count 5 gives last 4; at position 2 with width 639, percent is 2 * 100 / 4 = 50 and
    // filled is MulDiv64(2, 639, 4). A count of 0 or 1 gives last 0: a full bar at 100.
    const int32_t last = count > 1 ? static_cast<int32_t>(count - 1) : 0;
    picture.filled = last > 0 ? MulDiv64(position, picture.width, last) : picture.width;
    picture.percent =
        last > 0 ? static_cast<unsigned>(position) * 100u / static_cast<unsigned>(last) : 100u;
    return picture;
}

void PercentText(const ProgressPicture& picture, char* text, size_t size) {
    std::snprintf(text, size, "%i %%", static_cast<int>(picture.percent));
}

void Draw(HWND window, const ProgressPicture& picture) {
    const int top = picture.bottom - kBarHeight;
    HDC dc = GetDC(window);
    FillStyledRect(dc, kBarFrameStyle, 0, top, picture.width, picture.bottom);
    // Below 3 the inner rectangle from 1 to filled - 1 would be empty or inverted, so only the
    // frame is drawn.
    if (picture.filled > 2) {
        FillStyledRect(dc, kBarFillStyle, 1, top + 1, picture.filled - 1, picture.bottom - 1);
    }
    char text[16];
    PercentText(picture, text, sizeof(text));
    SetTextColor(dc, ToolkitColor(kTextColour));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previousFont = SelectObject(dc, ToolkitFont(kTextFont));
    RECT textRect = {0, top, picture.width, picture.bottom};
    DrawTextA(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, previousFont);
    ReleaseDC(window, dc);
    // Remembered so PaintProgressIfChanged can skip an identical picture.
    g_painted = picture;
    // Announced only when the percentage changes, not on each redraw.
    if (static_cast<int>(picture.percent) != g_announcedPercent) {
        g_announcedPercent = static_cast<int>(picture.percent);
        AnnounceProgressChange(window);
    }
}

bool SamePicture(const ProgressPicture& a, const ProgressPicture& b) {
    return a.width == b.width && a.bottom == b.bottom && a.filled == b.filled &&
           a.percent == b.percent;
}

void PaintProgressIfChanged() {
    const ProgramState* program = Program();
    if (program->progressPosition < 0) {
        return;
    }
    const ProgressPicture picture = CurrentPicture(program);
    if (!SamePicture(picture, g_painted)) {
        Draw(program->mainWindow, picture);
    }
}

void OnRunStep(void*, uint32_t position) {
    Program()->progressPosition = static_cast<int32_t>(position);
    // Painting each of thousands of small files would cost the run more than
    // the eye gains: at most one picture per frame interval; the end paints.
    const DWORD now = GetTickCount();
    // At most one paint per 20 ms; steps in between only update the position, and OnRunEnd draws
    // the final state.
    if (now - g_paintedAt >= kStepPaintInterval) {
        g_paintedAt = now;
        PaintProgressIfChanged();
    }
}

void OnRunEnd(void*) {
    PaintProgress();
}

}  // namespace

// Unlike PaintProgressIfChanged, draws an unchanged picture too, as needed after WM_ERASEBKGND has
// covered the bar with the background bitmap.
void PaintProgress() {
    const ProgramState* program = Program();
    if (program->progressPosition >= 0) {
        Draw(program->mainWindow, CurrentPicture(program));
    }
}

RunProgress MainWindowProgress() {
    return RunProgress{nullptr, OnRunStep, OnRunEnd};
}

bool ShownProgress(char* text, size_t size, RECT* rect) {
    const ProgramState* program = Program();
    if (program->progressPosition < 0) {
        return false;
    }
    const ProgressPicture picture = CurrentPicture(program);
    PercentText(picture, text, size);
    *rect = RECT{0, picture.bottom - kBarHeight, picture.width, picture.bottom};
    return true;
}
