// The control paint benchmark: draws each registered control (and the open
// pop-ups) N times into its window and times that against N BitBlts of the
// same area into the same window, in the same process, and prints the ratio;
// beside it the time of a whole repaint through the system (invalidate, erase,
// paint). A Windows program, run under Wine on a virtual display by
// scripts/bench.sh.
#include "bench/paint_bench.h"

#include "toolkit/toolkit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPaints = 400;  // per round
constexpr int kRounds = 3;    // the best round counts
constexpr int kMaxGroups = 32;
constexpr int kRatioRounds = 9;
const char kHostClass[] = "ControlPaintBenchHost";

struct Group {
    const PaintCase* cases;
    int count;
};

// Zero before any registering initializer runs (constant initialization).
Group g_groups[kMaxGroups];
int g_groupCount;
int g_caseCount;

double Microseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

void PumpQueued() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Microseconds per drawing of the control into its window's DC: its erase
// and paint steps, asked for with WM_PRINTCLIENT.
double TimeDrawing(HWND window) {
    HDC dc = GetDC(window);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kPaints; ++i) {
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    ReleaseDC(window, dc);
    return Microseconds(start, end) / kPaints;
}

// Microseconds per repaint through the system: invalidate, WM_ERASEBKGND and
// WM_PAINT (under Wine mostly the server's update-region round trips).
double TimeRepaints(HWND window) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kPaints; ++i) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    return Microseconds(start, end) / kPaints;
}

// Microseconds per blit of the window's own picture over its client area.
double TimeBlits(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP picture = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kPaints; ++i) {
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return Microseconds(start, end) / kPaints;
}

void Measure(const char* name, HWND window) {
    UpdateWindow(window);
    PumpQueued();
    double drawing = 1e30, repaint = 1e30, blit = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        drawing = std::min(drawing, TimeDrawing(window));
        blit = std::min(blit, TimeBlits(window));
        repaint = std::min(repaint, TimeRepaints(window));
    }
    RECT client;
    GetClientRect(window, &client);
    std::printf("%-34s %4ldx%-4ld %8.1f %8.1f %8.1f %9.1f\n", name, client.right, client.bottom,
                blit, drawing, blit > 0 ? drawing / blit : 0.0, repaint);
    std::fflush(stdout);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, ToolkitBrush(kPaletteGrey110));
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHost(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kHostClass;
    RegisterClassA(&windowClass);
    HWND host = CreateWindowExA(0, kHostClass, "control paint benchmark",
                                WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400, nullptr,
                                nullptr, instance, nullptr);
    UpdateWindow(host);
    return host;
}

double MicrosecondsPer(int times, const std::function<void(int)>& work) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < times; ++i) {
        work(i);
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    return Microseconds(start, end) / times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

void PrintWorkRatio(const char* what, int times, const std::function<void(int)>& work,
                    const std::function<void(int)>& baseline) {
    std::vector<double> measured, base;
    for (int round = 0; round < kRatioRounds; ++round) {
        // Each goes first in every other round: neither gains from its turn.
        if (round % 2 == 0) {
            measured.push_back(MicrosecondsPer(times, work));
            base.push_back(MicrosecondsPer(times, baseline));
        } else {
            base.push_back(MicrosecondsPer(times, baseline));
            measured.push_back(MicrosecondsPer(times, work));
        }
        PumpQueued();
    }
    const double a = Median(measured), b = Median(base);
    std::printf("%-62s %8.1f / %8.1f us = %6.2f\n", what, a, b, a / b);
    std::fflush(stdout);
}

int RegisterPaintCases(const PaintCase* cases, int count) {
    if (g_groupCount < kMaxGroups) {
        g_groups[g_groupCount++] = {cases, count};
        g_caseCount += count;
    }
    return g_caseCount;
}

int main() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!ToolkitInit(instance, "paint_bench", nullptr)) {
        ToolkitEnd();
        std::printf("the toolkit did not start\n");
        return 1;
    }
    HWND host = CreateHost(instance);
    PumpQueued();
    std::printf(
        "Control paint benchmark, microseconds, best of %d rounds of %d: blit = BitBlt of "
        "the control's area into its window; draw = the control drawing itself there "
        "(WM_PRINTCLIENT); ratio = draw / blit; repaint = invalidate, erase and paint "
        "through the system\n",
        kRounds, kPaints);
    std::printf("%-34s %9s %8s %8s %8s %9s\n", "case", "size", "blit", "draw", "ratio", "repaint");
    int failures = 0;
    for (int g = 0; g < g_groupCount; ++g) {
        for (int i = 0; i < g_groups[g].count; ++i) {
            const PaintCase& paintCase = g_groups[g].cases[i];
            if (paintCase.create != nullptr) {
                HWND control = paintCase.create(host, 10, 10);
                if (control == nullptr) {
                    std::printf("%-34s could not be created\n", paintCase.name);
                    ++failures;
                    continue;
                }
                Measure(paintCase.name, control);
                DestroyWindow(control);
            } else if (paintCase.show != nullptr) {
                paintCase.show(host, Measure);
            }
            PumpQueued();
        }
    }
    DestroyWindow(host);
    ToolkitEnd();
    return failures == 0 ? 0 : 1;
}
