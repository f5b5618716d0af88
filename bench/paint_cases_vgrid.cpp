// Paint benchmark cases of the Vgrid: a surface of ten thousand zones (and
// of about a hundred thousand) with one screenful in view, the same screenful
// alone, and two ratios measured here: the drawing of the full Vgrids against
// the screenful alone, and setting one zone's value (its callback and the
// repaint of that zone) against a BitBlt of the zone's area.
#include "bench/paint_bench.h"

#include "toolkit/controls/vgrid.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 580;  // the host is 600 x 400
constexpr int kHeight = 380;
// Zones start every 25 pixels and are 20 pixels wide, which leaves a 5-pixel gap. A side of 100
// zones gives a 2500 x 2500 logical surface.
constexpr int kPitch = 25;
constexpr int kZoneSize = 20;
// With nine rounds, Median returns the fifth-smallest time.
constexpr int kRounds = 9;
constexpr int kDrawings = 40;
constexpr int kSets = 400;

// For the background code it fills the given rectangle. For the zone code it fills the zone in a
// colour chosen by whether the value is above 50, then prints the value rounded to a whole number.
// Other codes draw nothing, and every code returns 1.
int PaintCallback(VgridContext* context, int code) {
    if (code == kVgridBackground) {
        RECT client = {context->left, context->top, context->right, context->bottom};
        FillRect(context->dc, &client, ToolkitBrush(10));
    } else if (code == kVgridPaintZone) {
        RECT zone = {context->left, context->top, context->right, context->bottom};
        FillRect(context->dc, &zone, ToolkitBrush(*context->value > 50 ? 6 : 5));
        char text[16];
        const int length = std::snprintf(text, sizeof(text), "%.0f", *context->value);
        SetBkMode(context->dc, TRANSPARENT);
        TextOutA(context->dc, context->left + 2, context->top + 3, text, length);
    }
    return 1;
}

// A square surface of side x side zones, or only those of the first screen.
HWND CreateVgrid(HWND host, int x, int y, int side, bool everyZone) {
    VgridRecord record = {};
    record.owner = host;
    record.controlId = 1;
    record.callback = PaintCallback;
    record.logicalWidth = side * kPitch;
    record.logicalHeight = side * kPitch;
    HWND vgrid = CreateWindowExA(0, kVgridClassName, "", WS_CHILD | WS_VISIBLE, x, y, kWidth,
                                 kHeight, host, nullptr, ToolkitInstance(), &record);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // A zone is skipped when its left or top edge lies beyond the window. Because the test
            // uses >, columns 0..23 (23 * 25 = 575 ≤ 580) and rows 0..15 (15 * 25 = 375 ≤ 380) are
            // kept, which makes 24 x 16 = 384 zones.
            if (!everyZone && (column * kPitch > kWidth || row * kPitch > kHeight)) {
                continue;
            }
            VgridZone zone = {};
            // Unique for each zone. In a side of 100, zone 505 is row 5, column 5, which covers
            // 125..145 on both axes.
            zone.id = row * side + column;
            zone.kind = kVgridLinearDrag;
            zone.left = column * kPitch;
            zone.top = row * kPitch;
            zone.right = zone.left + kZoneSize;
            zone.bottom = zone.top + kZoneSize;
            // Always 0..99, so zones fall on both sides of the 50 threshold in PaintCallback.
            zone.value = static_cast<float>((row * 7 + column * 3) % 100);
            zone.maximum = 100;
            zone.leftFactor = 1;
            zone.rightFactor = 1;
            VgridAddZone(vgrid, &zone);
        }
    }
    return vgrid;
}

HWND TenThousand(HWND host, int x, int y) {
    return CreateVgrid(host, x, y, 100, true);
}

HWND HundredThousand(HWND host, int x, int y) {
    // A side of 316 gives 316 * 316 = 99856 zones.
    return CreateVgrid(host, x, y, 316, true);
}

HWND ScreenfulAlone(HWND host, int x, int y) {
    return CreateVgrid(host, x, y, 100, false);
}

template <typename Work>
double MicrosecondsPer(int times, Work work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < times; ++i) {
        work(i);
    }
    // Flushes batched GDI calls before the end time is read, so their cost falls inside the timed
    // span.
    GdiFlush();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / times;
}

// Takes the vector by value, so sorting leaves the caller's vector untouched. For an even size
// this returns the upper of the two middle values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds alternate between the work and its baseline so that both meet the
// same machine load.
template <typename Work, typename Baseline>
void PrintRatio(const char* what, int times, Work work, Baseline baseline) {
    // Within each round the work always runs before its baseline.
    std::vector<double> measured, base;
    for (int round = 0; round < kRounds; ++round) {
        measured.push_back(MicrosecondsPer(times, work));
        base.push_back(MicrosecondsPer(times, baseline));
    }
    const double a = Median(measured), b = Median(base);
    std::printf("%-50s %8.1f / %8.1f us = %6.2f\n", what, a, b, a / b);
    std::fflush(stdout);
}

void Draw(HWND vgrid, HDC dc) {
    SendMessageA(vgrid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

void MeasureRatios(HWND host, MeasurePaint) {
    // One screenful-only Vgrid serves as the baseline for both sizes of full Vgrid. Each full
    // Vgrid is made at the same place and destroyed before the next one.
    HWND screenful = ScreenfulAlone(host, 10, 10);
    HDC screenfulDc = GetDC(screenful);
    for (int side : {100, 316}) {
        HWND full = CreateVgrid(host, 10, 10, side, true);
        HDC fullDc = GetDC(full);
        char what[96];
        std::snprintf(what, sizeof(what), "Vgrid drawing, %u zones / the %u in view alone",
                      VgridZoneCount(full), VgridZoneCount(screenful));
        PrintRatio(
            what, kDrawings, [&](int) { Draw(full, fullDc); },
            [&](int) { Draw(screenful, screenfulDc); });
        ReleaseDC(full, fullDc);
        DestroyWindow(full);
    }
    ReleaseDC(screenful, screenfulDc);
    DestroyWindow(screenful);

    HWND vgrid = TenThousand(host, 10, 10);
    UpdateWindow(vgrid);
    // Looks up row 5, column 5 by its id and turns it into the index that VgridGetZone and
    // VgridSetZoneValue take.
    const uint32_t index = VgridFindZone(vgrid, 5 * 100 + 5);
    VgridZone zone = {};
    VgridGetZone(vgrid, index, &zone);
    HDC dc = GetDC(vgrid);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP picture = CreateCompatibleBitmap(dc, kZoneSize, kZoneSize);
    HGDIOBJ previous = SelectObject(memory, picture);
    // Copies the zone's pixels once, so the baseline blits that same area back to where it came
    // from.
    BitBlt(memory, 0, 0, kZoneSize, kZoneSize, dc, zone.left, zone.top, SRCCOPY);
    PrintRatio(
        "Vgrid setting one zone's value / BitBlt of its area", kSets,
        [&](int i) { VgridSetZoneValue(vgrid, index, static_cast<float>(i % 100)); },
        [&](int) { BitBlt(dc, zone.left, zone.top, kZoneSize, kZoneSize, memory, 0, 0, SRCCOPY); });
    // The bitmap is deselected before it and the memory DC are deleted.
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(vgrid, dc);
    DestroyWindow(vgrid);
}

// Three cases make a child control, while the ratios case makes and destroys its own Vgrids
// through show.
const PaintCase kCases[] = {
    {"Vgrid, 10000 zones", TenThousand, nullptr},
    {"Vgrid, 99856 zones", HundredThousand, nullptr},
    {"Vgrid, only the zones in view", ScreenfulAlone, nullptr},
    {"Vgrid ratios", nullptr, MeasureRatios},
};
// Runs during static initialization. The value itself is never read.
[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
