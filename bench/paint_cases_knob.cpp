// Paint benchmark cases of the rotary knob: a round face through the disc
// mask with and without the sector of its move, a square face, and a drag of a
// thousand mouse moves timed against as many paints of the same knob.
#include "bench/paint_bench.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

namespace {

constexpr int kFace = 64;
constexpr int kDragMoves = 1000;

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

void DiscardQueued() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

// A drag's mouse moves, each a step that moves the pointer and repaints the
// knob, against as many paints of the same knob. The moves go down and up a
// pixel in turn, so every one changes the value.
void MeasureDrag(HWND host, const char* what, bool tip, uint32_t notifyFlags) {
    ToolkitParams* settings = &ToolkitSettingsRecord()->params;
    const uint32_t kept = settings->infoFlags;
    settings->infoFlags = tip ? (kept | 0x80000000u) : (kept & ~0x80000000u);
    settings->rotaryMode = 1;  // turn by right: down raises
    settings->rotaryLatency = 0;
    HWND knob = Create(host, 10, 10, kKnobRoundFace, true, notifyFlags);
    UpdateWindow(knob);
    SendMessageA(knob, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFace / 2, 0));
    HDC dc = GetDC(knob);
    PrintWorkRatio(
        what, kDragMoves,
        [&](int i) {
            SendMessageA(knob, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(kFace / 2, i % 2 == 0 ? 1 : 0));
        },
        [&](int) { SendMessageA(knob, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); });
    ReleaseDC(knob, dc);
    SendMessageA(knob, WM_LBUTTONUP, 0, MAKELPARAM(kFace / 2, 0));
    DiscardQueued();
    DestroyWindow(knob);
    settings->infoFlags = kept;
}

void Drag(HWND host, MeasurePaint) {
    MeasureDrag(host, "knob drag move / knob paint (value tip, a note per move)", true,
                kNotifyEveryStep);
    MeasureDrag(host, "knob drag move / knob paint (no tip, no note)", false, 0);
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
