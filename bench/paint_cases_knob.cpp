// Paint benchmark cases of the rotary knob: a round face through the disc
// mask with and without the sector of its move, a square face, and a drag of a
// thousand mouse moves timed against as many paints of the same knob.
#include "bench/paint_bench.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFace = 64;
constexpr int kDragMoves = 1000;
constexpr int kDragRounds = 3;  // the best round counts

// A grey disc on black, as a round face must be, made once.
HBITMAP DiscFace() {
    static HBITMAP face = [] {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kFace, -kFace, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
        HGDIOBJ previousPen = SelectObject(dc, ToolkitPen(kPaletteGrey110));
        HGDIOBJ previousBrush = SelectObject(dc, ToolkitBrush(kPaletteGrey84));
        PatBlt(dc, 0, 0, kFace, kFace, BLACKNESS);
        Ellipse(dc, 0, 0, kFace, kFace);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBitmap);
        DeleteDC(dc);
        return bitmap;
    }();
    return face;
}

HWND Create(HWND host, int x, int y, uint32_t faceStyle, bool moves,
            uint32_t notifyFlags = kNotifyEveryStep) {
    ToolkitSettingsRecord()->params.rotaryMove = moves ? 1 : 0;
    KnobRecord record = {};
    record.owner = host;
    record.id = 1;
    record.faceWidth = kFace;
    record.faceHeight = kFace;
    record.face = DiscFace();
    record.startDegrees = 225;
    record.endDegrees = 315;
    record.faceStyle = faceStyle;
    record.style = kKnobPointerFromInnerRadius;
    record.centreX = kFace / 2;
    record.centreY = kFace / 2;
    record.target.window = host;
    record.target.flags = notifyFlags;
    record.value.minimum = 0.0f;
    record.value.maximum = 100000.0f;
    record.value.defaultValue = 30000.0f;
    record.value.step = 1.0f;
    record.pointerLength = 20;
    record.pointerWidth = 4;
    record.pointerInnerRadius = 6;
    record.pointerPen = kPaletteBlack;
    record.pointerBrush = kPaletteWhite;
    HWND knob = CreateWindowExA(0, kRotaryClassName, "", WS_CHILD | WS_VISIBLE, x, y, kFace, kFace,
                                host, reinterpret_cast<HMENU>(1), ToolkitInstance(), &record);
    // Moved off the value it was made with, so that the sector shows.
    SendMessageA(knob, WM_COMMAND, kCommandSetValue, FloatParam(44100.0f));
    return knob;
}

HWND RoundWithMoves(HWND host, int x, int y) {
    return Create(host, x, y, kKnobRoundFace, true);
}

HWND Round(HWND host, int x, int y) {
    return Create(host, x, y, kKnobRoundFace, false);
}

HWND Square(HWND host, int x, int y) {
    return Create(host, x, y, 0, false);
}

double Microseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

void DiscardQueued() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

// Microseconds for a thousand mouse moves of a drag, each a step that moves
// the pointer and repaints the knob (with its value tip and a notification).
double TimeDrag(HWND knob) {
    ToolkitSettingsRecord()->params.rotaryMode = 1;
    ToolkitSettingsRecord()->params.rotaryLatency = 0;
    SendMessageA(knob, WM_COMMAND, kCommandSetValue, FloatParam(30000.0f));
    SendMessageA(knob, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFace / 2, 0));
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 1; i <= kDragMoves; ++i) {
        SendMessageA(knob, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(kFace / 2, i));
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    SendMessageA(knob, WM_LBUTTONUP, 0, MAKELPARAM(kFace / 2, kDragMoves));
    DiscardQueued();
    return Microseconds(start, end);
}

double TimePaints(HWND knob) {
    HDC dc = GetDC(knob);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kDragMoves; ++i) {
        SendMessageA(knob, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    }
    GdiFlush();
    QueryPerformanceCounter(&end);
    ReleaseDC(knob, dc);
    return Microseconds(start, end);
}

// One line: the drag's moves against the same number of paints.
void MeasureDrag(HWND host, const char* name, bool tip, uint32_t notifyFlags) {
    uint32_t* info = &ToolkitSettingsRecord()->params.infoFlags;
    const uint32_t kept = *info;
    *info = tip ? (*info | 0x80000000u) : (*info & ~0x80000000u);
    HWND knob = Create(host, 10, 10, kKnobRoundFace, true, notifyFlags);
    UpdateWindow(knob);
    DiscardQueued();
    double drag = 1e30, paints = 1e30;
    for (int round = 0; round < kDragRounds; ++round) {
        drag = std::min(drag, TimeDrag(knob));
        paints = std::min(paints, TimePaints(knob));
    }
    std::printf("%-34s %4d moves %8.1f %8.1f %8.2f   (paint, move, move / paint)\n", name,
                kDragMoves, paints / kDragMoves, drag / kDragMoves,
                paints > 0 ? drag / paints : 0.0);
    std::fflush(stdout);
    DestroyWindow(knob);
    *info = kept;
}

void Drag(HWND host, MeasurePaint) {
    MeasureDrag(host, "knob drag: tip, every-step note", true, kNotifyEveryStep);
    MeasureDrag(host, "knob drag: no tip, no note", false, 0);
}

const PaintCase kCases[] = {
    {"knob round, knob moves (sector)", RoundWithMoves, nullptr},
    {"knob round (disc mask)", Round, nullptr},
    {"knob square (bitmap)", Square, nullptr},
    {"knob drag", nullptr, Drag},
};

[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
