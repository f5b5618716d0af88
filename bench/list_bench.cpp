// What the 2D list's painting and scrolling cost against what it shows, as
// ratios measured in one run (a Windows program run under Wine by
// scripts/bench.sh on a virtual display):
//  - a full paint of a list of ten million lines against one of a hundred
//    lines, both showing the same screenful;
//  - a move of the thumb to the end or back to the start of the ten million
//    lines against a step of one line, and against the same thumb move
//    through a hundred lines.
#include "toolkit/controls/list_2d.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 400;
constexpr int kLineHeight = 16;  // 25 lines shown
constexpr int kManyLines = 10000000;
constexpr int kFewLines = 100;
constexpr int kRounds = 15;
constexpr int kPaintsPerRound = 40;
constexpr int kMovesPerRound = 40;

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

HWND CreateList(HWND parent, int lines) {
    List2DRecord record = {};
    record.owner = parent;
    record.width = kWidth;
    record.height = kHeight;
    record.controlId = 1;
    record.lineCount = lines;
    record.lineHeight = kLineHeight;
    record.callback = DrawLine;
    return CreateWindowExA(0, k2DListClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0,
                           kWidth, kHeight, parent, nullptr, ToolkitInstance(), &record);
}

double Seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

template <typename Work>
double TimeOf(Work work, int times) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < times; ++i) {
        work(i);
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    return Seconds(start, end) / times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

void Paint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Scroll(HWND list, int code, int position = 0) {
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(code, position), 0);
    UpdateWindow(list);
}

void ShowOnly(HWND shown, HWND hidden) {
    ShowWindow(hidden, SW_HIDE);
    ShowWindow(shown, SW_SHOW);
    Pump();
}

// Rounds alternate between the measured work and its baseline so that both
// meet the same machine load; the medians are compared.
template <typename Measured, typename Baseline>
void Report(const char* what, Measured measured, Baseline baseline, int times,
            void (*between)(bool measuredNext) = nullptr) {
    std::vector<double> a, b;
    for (int round = 0; round < kRounds; ++round) {
        if (between != nullptr) {
            between(true);
        }
        a.push_back(TimeOf(measured, times));
        if (between != nullptr) {
            between(false);
        }
        b.push_back(TimeOf(baseline, times));
        Pump();
    }
    const double ma = Median(a), mb = Median(b);
    std::printf("%-62s %6.2f  (%.1f us / %.1f us)\n", what, ma / mb, ma * 1e6, mb * 1e6);
    std::fflush(stdout);
}

HWND g_many;
HWND g_few;

void ShowOnlyNext(bool manyNext) {
    if (manyNext) {
        ShowOnly(g_many, g_few);
    } else {
        ShowOnly(g_few, g_many);
    }
}

}  // namespace

int main() {
    if (!ToolkitInit(GetModuleHandleA(nullptr), "list_bench", nullptr)) {
        std::printf("the toolkit did not start\n");
        return 1;
    }
    HWND frame = CreateWindowExA(0, "STATIC", "2D list benchmark", WS_POPUP | WS_VISIBLE, 0, 0,
                                 kWidth + 40, kHeight + 40, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    g_many = CreateList(frame, kManyLines);
    g_few = CreateList(frame, kFewLines);
    Pump();
    std::printf("2D list: %d lines against %d, %d x %d, %d lines shown\n", kManyLines, kFewLines,
                kWidth, kHeight, kHeight / kLineHeight);

    // Only one of the two shows at a time, at the same place.
    Report("paint, 10000000 lines / 100 lines", [](int) { Paint(g_many); },
           [](int) { Paint(g_few); }, kPaintsPerRound, ShowOnlyNext);

    ShowOnly(g_many, g_few);
    Report("thumb to the end or back, 10000000 lines / one line step",
           [](int i) { Scroll(g_many, SB_THUMBPOSITION, i % 2 ? 0 : 1000); },
           [](int i) { Scroll(g_many, i % 2 ? SB_LINEUP : SB_LINEDOWN); }, kMovesPerRound);
    Report("thumb to the end or back, 10000000 lines / 100 lines",
           [](int i) { Scroll(g_many, SB_THUMBPOSITION, i % 2 ? 0 : 1000); },
           [](int i) { Scroll(g_few, SB_THUMBPOSITION, i % 2 ? 0 : 1000); }, kMovesPerRound,
           ShowOnlyNext);

    DestroyWindow(frame);
    ToolkitEnd();
    return 0;
}
