// Paint benchmark cases of the slider: a horizontal one with a bitmap thumb,
// a vertical one with a round thumb through the disc mask and one whose thumb
// is a drawn rectangle, each on its track picture.
#include "bench/paint_bench.h"

#include "toolkit/controls/slider.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

namespace {

// These are the track length along the axis, the thickness across it and the side of the square
// thumb. Across the track, (28 - 16) / 2 = 6 centres the thumb.
constexpr int kLength = 200;
constexpr int kAcross = 28;
constexpr int kThumb = 16;

// A picture of one colour with a darker groove along its middle, made once per size.
HBITMAP Picture(int width, int height, uint16_t fill, uint16_t groove) {
    BITMAPINFO info = {};
    // A negative height makes the DIB top-down, with 32 bits per pixel and no compression.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, ToolkitBrush(fill));
    // The groove runs along the longer side. For 200 x 28 it covers x 4..196, y 12..16. For 28 x
    // 200 it covers x 12..16, y 4..196. A square picture gets a vertical groove.
    RECT line = width > height ? RECT{4, height / 2 - 2, width - 4, height / 2 + 2}
                               : RECT{width / 2 - 2, 4, width / 2 + 2, height - 4};
    FillRect(dc, &line, ToolkitBrush(groove));
    // The bitmap is deselected before the DC is deleted, and the caller owns the returned bitmap.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

// A disc on black, as a round thumb must be.
HBITMAP Disc() {
    // Built once by the lambda and shared by every round-thumb case. The picture starts all black,
    // because fill and groove are both black, and a yellow disc is drawn over it with a pen and
    // brush of the same colour, so the edge matches the inside.
    static HBITMAP disc = [] {
        HBITMAP bitmap = Picture(kThumb, kThumb, kPaletteBlack, kPaletteBlack);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
        HGDIOBJ previousPen = SelectObject(dc, ToolkitPen(kPaletteYellow));
        HGDIOBJ previousBrush = SelectObject(dc, ToolkitBrush(kPaletteYellow));
        Ellipse(dc, 0, 0, kThumb, kThumb);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBitmap);
        DeleteDC(dc);
        return bitmap;
    }();
    return disc;
}

HWND Create(HWND host, int x, int y, bool horizontal, HBITMAP thumb, uint32_t thumbStyle) {
    // Both track pictures are statics, so each size is made only once across all slider cases.
    static HBITMAP across = Picture(kLength, kAcross, kPaletteGrey84, kPaletteGrey64);
    static HBITMAP down = Picture(kAcross, kLength, kPaletteGrey84, kPaletteGrey64);
    SliderRecord record = {};
    record.owner = host;
    record.x = x;
    record.y = y;
    record.id = 1;
    record.width = horizontal ? kLength : kAcross;
    record.height = horizontal ? kAcross : kLength;
    record.background = horizontal ? across : down;
    record.minimumEndOffset = 4;
    record.maximumEndOffset = 4;
    record.thumbStyle = thumbStyle;
    record.style = horizontal ? kSliderHorizontal : 0;
    // Gives (28 - 16) / 2 = 6, which puts the 16-pixel thumb in the middle of the 28-pixel
    // thickness.
    record.crossOffset = (kAcross - kThumb) / 2;
    record.entryY = kAcross / 2;
    record.target.window = host;
    record.target.flags = kNotifyEveryStep;
    // The value range is 0 to 1 in steps of 0.01, starting at 0.3.
    record.value.minimum = 0.0f;
    record.value.maximum = 1.0f;
    record.value.defaultValue = 0.3f;
    record.value.step = 0.01f;
    record.thumb = thumb;
    record.thumbWidth = kThumb;
    record.thumbHeight = kThumb;
    record.thumbPen = kPaletteBlack;
    record.thumbBrush = kPaletteGrey180;
    return CreateWindowExA(0, kSlideClassName, "", WS_CHILD | WS_VISIBLE, x, y, record.width,
                           record.height, host, reinterpret_cast<HMENU>(1), ToolkitInstance(),
                           &record);
}

HWND HorizontalBitmapThumb(HWND host, int x, int y) {
    // A grey square with a black groove. Because the picture is square, the groove is vertical.
    static HBITMAP thumb = Picture(kThumb, kThumb, kPaletteGrey180, kPaletteBlack);
    return Create(host, x, y, true, thumb, 0);
}

HWND VerticalRoundThumb(HWND host, int x, int y) {
    return Create(host, x, y, false, Disc(), kSliderRoundThumb);
}

HWND VerticalDrawnThumb(HWND host, int x, int y) {
    // No thumb bitmap is given, so the pen and brush colours set in Create are the only thumb
    // appearance the record carries.
    return Create(host, x, y, false, nullptr, 0);
}

// Every case makes a child control, so show is null in each.
const PaintCase kCases[] = {
    {"slider horizontal (thumb bitmap)", HorizontalBitmapThumb, nullptr},
    {"slider vertical (round thumb, mask)", VerticalRoundThumb, nullptr},
    {"slider vertical (drawn thumb)", VerticalDrawnThumb, nullptr},
};

[[maybe_unused]] const int kRegistered =
    RegisterPaintCases(kCases, sizeof(kCases) / sizeof(kCases[0]));

}  // namespace
