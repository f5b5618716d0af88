// Paint benchmark cases of the lists: a 2D list of ten million lines and one
// of a hundred, a 3D list of four panels, and the 2D list's ratios measured
// here: drawing ten million lines against a hundred (the same screenful), and
// a thumb move to the end or back against one line step and against the same
// thumb move through a hundred lines.
#include "bench/paint_bench.h"

#include "toolkit/controls/list_2d.h"
#include "toolkit/controls/list_3d.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <cstdio>

namespace {

constexpr int kWidth = 400;  // the host is 600 x 400
constexpr int kSideBySide = 285;  // two lists side by side, for the ratios
constexpr int kHeight = 380;
constexpr int kLineHeight = 16;  // 23 lines shown
constexpr int kManyLines = 10000000;
constexpr int kFewLines = 100;
constexpr int kDrawings = 40;
constexpr int kMoves = 40;

// What an owner typically draws: the line's band and its number.
int DrawLine(void*, int code, List2DLineContext* line) {
    if (code != kList2DDrawLine) {
        return 0;
    }
    RECT band = {0, line->top, line->right, line->top + line->clipHeight};
    FillRect(line->dc, &band, ToolkitBrush(line->selected ? 5 : (line->line % 2 ? 15 : 14)));
    char text[32];
    const int length = std::snprintf(text, sizeof(text), "%d  line of text", line->line);
    SetBkMode(line->dc, TRANSPARENT);
    TextOutA(line->dc, 4, line->top + 1, text, length);
    return 0;
}

HWND Create2DList(HWND host, int x, int y, int lines, int width = kWidth) {
    List2DRecord record = {};
    record.owner = host;
    record.width = width;
    record.height = kHeight;
    record.controlId = 1;
    record.lineCount = lines;
    record.lineHeight = kLineHeight;
    record.callback = DrawLine;
    return CreateWindowExA(0, k2DListClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, x, y,
                           width, kHeight, host, nullptr, ToolkitInstance(), &record);
}

HWND TenMillionLines(HWND host, int x, int y) {
    return Create2DList(host, x, y, kManyLines);
}

HWND HundredLines(HWND host, int x, int y) {
    return Create2DList(host, x, y, kFewLines);
}

int DrawCell(void*, int code, List3DDrawContext* cell) {
    if (code != kList3DDrawCell) {
        return 0;
    }
    RECT box = {cell->left, cell->top, cell->right, cell->bottom};
    const uint16_t color = cell->line == 0 ? static_cast<uint16_t>(3 + cell->panel)
                                           : (cell->line == cell->selectedLine ? 3 : 15);
    FillRect(cell->dc, &box, ToolkitBrush(color));
    char text[32];
    const int length = std::snprintf(text, sizeof(text), "%d.%d", cell->panel, cell->line);
    SetBkMode(cell->dc, TRANSPARENT);
    TextOutA(cell->dc, cell->left + 4, cell->top + 1, text, length);
    return 0;
}

HWND FourPanels(HWND host, int x, int y) {
    List3DRecord record = {};
    record.owner = host;
    record.width = kWidth;
    record.height = kHeight;
    record.controlId = 2;
    record.lineCount = 1000;
    record.leftMargin = 30;
    record.titleHeight = 18;
    record.panelWidth = 150;
    record.lineHeight = kLineHeight;
    record.panelCount = 4;
    record.panelStep = 18;
    record.callback = DrawCell;
    return CreateWindowExA(0, k3DListClassName, "", WS_CHILD | WS_VISIBLE, x, y, kWidth, kHeight,
                           host, nullptr, ToolkitInstance(), &record);
}

void Draw(HWND list, HDC dc) {
    SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

// A scroll as the scroll bar sends it, with the repaint it causes.
void Scroll(HWND list, int code, int position = 0) {
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(code, position), 0);
    UpdateWindow(list);
}

void MeasureRatios(HWND host, MeasurePaint) {
    HWND many = Create2DList(host, 10, 10, kManyLines, kSideBySide);
    HWND few = Create2DList(host, 20 + kSideBySide, 10, kFewLines, kSideBySide);
    UpdateWindow(many);
    UpdateWindow(few);
    HDC manyDc = GetDC(many);
    HDC fewDc = GetDC(few);
    PrintWorkRatio(
        "2D list drawing, 10000000 lines / 100 lines", kDrawings,
        [&](int) { Draw(many, manyDc); }, [&](int) { Draw(few, fewDc); });
    ReleaseDC(many, manyDc);
    ReleaseDC(few, fewDc);

    // Even moves go to the end, odd ones back to the start.
    PrintWorkRatio(
        "2D list thumb to the end or back / one line step", kMoves,
        [&](int i) { Scroll(many, SB_THUMBPOSITION, i % 2 ? 0 : 1000); },
        [&](int i) { Scroll(many, i % 2 ? SB_LINEUP : SB_LINEDOWN); });
    PrintWorkRatio(
        "2D list thumb to the end or back, 10000000 / 100 lines", kMoves,
        [&](int i) { Scroll(many, SB_THUMBPOSITION, i % 2 ? 0 : 1000); },
        [&](int i) { Scroll(few, SB_THUMBPOSITION, i % 2 ? 0 : 1000); });
    DestroyWindow(many);
    DestroyWindow(few);
}

const PaintCase kCases[] = {
    {"2D list, 10000000 lines", TenMillionLines, nullptr},
    {"2D list, 100 lines", HundredLines, nullptr},
    {"3D list, 4 panels", FourPanels, nullptr},
    {"2D list ratios", nullptr, MeasureRatios},
};
[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
