// What a Vgrid's painting costs against what it shows, as ratios measured in
// one run (a Windows program run under Wine by scripts/bench.sh):
//  - a full paint of a Vgrid holding ten thousand zones (and a hundred
//    thousand), one screenful of them in view, against a Vgrid holding only
//    that screenful;
//  - setting one zone's value (its callback and the repaint of that zone)
//    against a BitBlt of the zone's area onto the window.
#include "toolkit/controls/vgrid.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds Vgrid controls under a popup frame, times them with QueryPerformanceCounter, and prints
// ratios of medians taken over kRounds rounds. For painting, a fully populated Vgrid and one
// holding only the zones of the first screen are shown in turn at the same place, and each is
// forced through a synchronous redraw. The value case times VgridSetZoneValue on one zone against
// a BitBlt of that zone's area from a memory bitmap. The blit is timed once with a DC held
// throughout and once with GetDC and ReleaseDC around each blit.
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 400;
// Zones sit every 25 pixels and are 20 wide, so column 2 spans x 50 to 70, leaving a 5-pixel gap.
constexpr int kPitch = 25;
constexpr int kZoneSize = 20;
constexpr int kRounds = 15;
constexpr int kPaintsPerRound = 20;
constexpr int kSetsPerRound = 400;

// The background code fills the context rectangle with brush 10. The zone code fills with brush 5,
// or 6 when the value exceeds 50, and writes the value rounded. It returns 1 for every code.
int PaintCallback(VgridContext* context, int code) {
    if (code == kVgridBackground) {
        RECT client = {context->left, context->top, context->right, context->bottom};
        FillRect(context->dc, &client, ToolkitBrush(10));
    } else if (code == kVgridPaintZone) {
        RECT zone = {context->left, context->top, context->right, context->bottom};
        FillRect(context->dc, &zone,
                 ToolkitBrush(static_cast<uint16_t>(5 + (*context->value > 50))));
        char text[16];
        const int length = std::snprintf(text, sizeof(text), "%.0f", *context->value);
        SetBkMode(context->dc, TRANSPARENT);
        TextOutA(context->dc, context->left + 2, context->top + 3, text, length);
    }
    return 1;
}

bool InFirstScreen(int column, int row) {
    // A zone counts when it starts at or before the edge: columns 0 to 24 and rows 0 to 16, 425
    // zones in all.
    return column * kPitch < kClientWidth + 1 && row * kPitch < kClientHeight + 1;
}

// A square surface of zonesPerSide x zonesPerSide zones, or only those of the
// first screen.
HWND CreateVgrid(HWND parent, int zonesPerSide, bool everyZone) {
    VgridRecord record = {};
    record.owner = parent;
    record.controlId = 1;
    record.callback = PaintCallback;
    record.logicalWidth = zonesPerSide * kPitch;
    record.logicalHeight = zonesPerSide * kPitch;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
    // The width and height add the scroll bar metrics, so the area inside the bars is 600 by 400.
    HWND vgrid = CreateWindowExA(0, kVgridClassName, "", style, 0, 0,
                                 kClientWidth + GetSystemMetrics(SM_CXVSCROLL),
                                 kClientHeight + GetSystemMetrics(SM_CYHSCROLL), parent, nullptr,
                                 ToolkitInstance(), &record);
    for (int row = 0; row < zonesPerSide; ++row) {
        for (int column = 0; column < zonesPerSide; ++column) {
            if (!everyZone && !InFirstScreen(column, row)) {
                continue;
            }
            VgridZone zone = {};
            // Ids follow the full grid even when only the screenful is added, so row 5 column 5 of
            // a 100-side grid is 505.
            zone.id = row * zonesPerSide + column;
            zone.kind = kVgridLinearDrag;
            zone.left = column * kPitch;
            zone.top = row * kPitch;
            zone.right = zone.left + kZoneSize;
            zone.bottom = zone.top + kZoneSize;
            zone.value = static_cast<float>((row * 7 + column * 3) % 100);
            zone.maximum = 100;
            zone.leftFactor = 1;
            zone.rightFactor = 1;
            VgridAddZone(vgrid, &zone);
        }
    }
    return vgrid;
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
    // GdiFlush makes GDI work still batched count inside the timed span.
    GdiFlush();
    QueryPerformanceCounter(&end);
    return Seconds(start, end) / times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // With 15 rounds this is the element at index 7. The vector is taken by value, so the caller's
    // stays unsorted.
    return values[values.size() / 2];
}

void Pump() {
    MSG message;
    // Handles pending messages, such as those from showing or hiding, outside the timed spans.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

void Paint(HWND window) {
    // RDW_UPDATENOW paints before returning, so TimeOf measures the paint itself and not only the
    // invalidation.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Rounds alternate between the measured work and its baseline so that both
// meet the same machine load; the medians are compared.
template <typename Measured, typename Baseline>
void Report(const char* what, Measured measured, Baseline baseline, int times) {
    std::vector<double> a, b;
    for (int round = 0; round < kRounds; ++round) {
        a.push_back(TimeOf(measured, times));
        b.push_back(TimeOf(baseline, times));
        Pump();
    }
    const double ma = Median(a), mb = Median(b);
    // The ratio is measured over baseline, followed by each median in microseconds.
    std::printf("%-58s %6.2f  (%.1f us / %.1f us)\n", what, ma / mb, ma * 1e6, mb * 1e6);
    std::fflush(stdout);
}

}  // namespace

int main() {
    if (!ToolkitInit(GetModuleHandleA(nullptr), "vgrid_bench", nullptr)) {
        std::printf("the toolkit did not start\n");
        return 1;
    }
    HWND frame = CreateWindowExA(0, "STATIC", "Vgrid benchmark", WS_POPUP | WS_VISIBLE, 0, 0,
                                 kClientWidth + 40, kClientHeight + 40, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HWND few = CreateVgrid(frame, 100, false);
    ShowWindow(few, SW_HIDE);
    HWND many = nullptr;
    // Only one Vgrid shows at a time, at the same place.
    auto showOnly = [&](HWND shown, HWND hidden) {
        ShowWindow(hidden, SW_HIDE);
        ShowWindow(shown, SW_SHOW);
        Pump();
    };
    // 316 squared is 99,856 zones and 100 squared is 10,000, each compared with the 425-zone
    // screenful.
    for (int side : {316, 100}) {  // the last one stays for the value case
        if (many != nullptr) {
            DestroyWindow(many);
        }
        many = CreateVgrid(frame, side, true);
        std::vector<double> manyTimes, fewTimes;
        for (int round = 0; round < kRounds; ++round) {
            showOnly(many, few);
            // Showing only the Vgrid being timed keeps both paints on a visible window of the same
            // size and place.
            manyTimes.push_back(TimeOf([&](int) { Paint(many); }, kPaintsPerRound));
            showOnly(few, many);
            fewTimes.push_back(TimeOf([&](int) { Paint(few); }, kPaintsPerRound));
        }
        const double manyPaint = Median(manyTimes), fewPaint = Median(fewTimes);
        char what[96];
        std::snprintf(what, sizeof(what), "paint, %u zones / the screenful alone (%u)",
                      VgridZoneCount(many), VgridZoneCount(few));
        std::printf("%-58s %6.2f  (%.1f us / %.1f us)\n", what, manyPaint / fewPaint,
                    manyPaint * 1e6, fewPaint * 1e6);
        std::fflush(stdout);
    }

    showOnly(many, few);
    // Zone 505 (row 5, column 5) spans 125 to 145 on both axes, inside the first screen.
    const uint32_t index = VgridFindZone(many, 5 * 100 + 5);
    VgridZone zone = {};
    VgridGetZone(many, index, &zone);
    HDC screen = GetDC(many);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, kZoneSize, kZoneSize);
    HGDIOBJ previous = SelectObject(memory, picture);
    // Captures the zone's pixels once; both baselines copy these same pixels back onto the window.
    BitBlt(memory, 0, 0, kZoneSize, kZoneSize, screen, zone.left, zone.top, SRCCOPY);
    // Successive sets cycle the value through 0 to 99 by iteration index.
    auto setValue = [&](int i) { VgridSetZoneValue(many, index, static_cast<float>(i % 100)); };
    Report(
        "set one zone's value / BitBlt of its area (DC held)", setValue,
        [&](int) {
            BitBlt(screen, zone.left, zone.top, kZoneSize, kZoneSize, memory, 0, 0, SRCCOPY);
        },
        kSetsPerRound);
    Report(
        "set one zone's value / GetDC, BitBlt of its area, ReleaseDC", setValue,
        [&](int) {
            HDC dc = GetDC(many);
            BitBlt(dc, zone.left, zone.top, kZoneSize, kZoneSize, memory, 0, 0, SRCCOPY);
            ReleaseDC(many, dc);
        },
        kSetsPerRound);
    // The bitmap is deselected before DeleteObject, because GDI does not delete a bitmap still
    // selected into a DC.
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(many, screen);

    DestroyWindow(frame);
    ToolkitEnd();
    return 0;
}
