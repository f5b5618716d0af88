// The drawing helpers, checked by reading pixels back from a memory DC.
#include "toolkit/draw.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

// A true-colour memory DC of the given size, filled with one colour.
struct Canvas {
    // Memory DC that the helpers under test draw into and that GetPixel reads back from.
    HDC dc;
    HBITMAP bitmap;
    // The object the DC held before the DIB was selected; it must be put back before the DIB is
    // deleted, since GDI will not delete a bitmap still selected into a DC.
    HGDIOBJ previous;
};

// Creating the DC from nullptr makes it compatible with the screen, and selecting the DIB section
// gives it a surface of exactly width x height. The brush is deleted right after FillRect, because
// the fill does not keep it. The caller owns all three handles and releases them with FreeCanvas.
Canvas MakeCanvas(int width, int height, COLORREF fill) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top row, matching the y of
    // GetPixel and of the drawing calls.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // With 8 bits per channel, odd colours such as RGB(1, 2, 3) read back exactly, and the exact
    // pixel comparisons below rely on that.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    Canvas canvas;
    canvas.dc = CreateCompatibleDC(nullptr);
    canvas.bitmap = CreateDIBSection(canvas.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    canvas.previous = SelectObject(canvas.dc, canvas.bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all = {0, 0, width, height};
    FillRect(canvas.dc, &all, brush);
    DeleteObject(brush);
    return canvas;
}

// Order matters: the DIB is deselected first so that DeleteObject can free it, and only then is
// the DC deleted.
void FreeCanvas(const Canvas& canvas) {
    SelectObject(canvas.dc, canvas.previous);
    DeleteObject(canvas.bitmap);
    DeleteDC(canvas.dc);
}

// A bitmap of 2 x 2 blocks of size each: red, green / blue, yellow.
HBITMAP QuadrantBitmap(int size) {
    // The whole 2size x 2size bitmap starts red, so the top-left block needs no fill of its own
    // and the other three are painted over it. RECTs exclude their right and bottom edges, so with
    // size 4 green covers x 4..7, y 0..3, and the blocks meet without overlapping.
    Canvas canvas = MakeCanvas(2 * size, 2 * size, RGB(255, 0, 0));
    const COLORREF colours[] = {RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    const RECT blocks[] = {
        {size, 0, 2 * size, size}, {0, size, size, 2 * size}, {size, size, 2 * size, 2 * size}};
    for (int i = 0; i < 3; ++i) {
        HBRUSH brush = CreateSolidBrush(colours[i]);
        FillRect(canvas.dc, &blocks[i], brush);
        DeleteObject(brush);
    }
    // The DC is released but the bitmap is kept. It is deselected so the helpers under test can
    // select it into their own DC, and the caller must DeleteObject it.
    SelectObject(canvas.dc, canvas.previous);
    DeleteDC(canvas.dc);
    return canvas.bitmap;
}

// An odd colour that no helper draws, so a pixel still equal to it was left untouched.
const COLORREF kBackground = RGB(1, 2, 3);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);

struct PixelCase {
    int x;
    int y;
    COLORREF expected;
};

// EXPECT rather than ASSERT, so every listed pixel is checked and each mismatch names its
// coordinates.
void ExpectPixels(HDC dc, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases) {
        EXPECT_EQ(c.expected, GetPixel(dc, c.x, c.y)) << "at " << c.x << "," << c.y;
    }
}

// The source is the 8 x 8 bitmap from QuadrantBitmap(4), whose blocks are 4 pixels wide.
TEST(BitmapDrawing, BlitsCopyTheRightPart) {
    HBITMAP quadrants = QuadrantBitmap(4);
    Canvas canvas = MakeCanvas(40, 40, kBackground);
    DrawBitmap(canvas.dc, quadrants, 0, 0, 6, 6);             // the top-left 6 x 6 only
    DrawBitmapFrom(canvas.dc, quadrants, 20, 0, 4, 4, 4, 4);  // the yellow block
    BlitBitmap(canvas.dc, 20, 20, quadrants);                 // all 8 x 8
    // The yellow block copied to (20, 0) spans 20..23, so (23, 3) is yellow and (24, 4) is not;
    // the full blit at (20, 20) spans 20..27.
    ExpectPixels(canvas.dc, {{0, 0, kRed},
                             {5, 0, kGreen},
                             {0, 5, kBlue},
                             {5, 5, kYellow},
                             {6, 6, kBackground},
                             {20, 0, kYellow},
                             {23, 3, kYellow},
                             {24, 4, kBackground},
                             {20, 20, kRed},
                             {27, 27, kYellow},
                             {28, 28, kBackground}});
    FreeCanvas(canvas);
    DeleteObject(quadrants);
}

// Leaves every message to the default handling; the window exists only to supply a client area.
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// The function-local static registers the class once, because registering the same class name a
// second time would fail; later calls reuse the atom. WS_POPUP has no frame or caption, so the
// client area is exactly width x height.
HWND PlainWindow(int width, int height) {
    static ATOM atom = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PlainProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DrawTestWindow";
        return RegisterClassA(&windowClass);
    }();
    // EXPECT, not ASSERT, because fatal gtest assertions only compile in functions that return
    // void.
    EXPECT_NE(0, atom);
    return CreateWindowExA(0, "DrawTestWindow", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// TileBitmap takes its area from the window's client rect but draws into canvas.dc, which is
// larger, so any copies beyond the expected count would show.
TEST(BitmapDrawing, TilingCoversTheClientAreaFromTheGivenPoint) {
    HWND window = PlainWindow(50, 30);
    HBITMAP tile = QuadrantBitmap(10);  // 20 x 20
    Canvas canvas = MakeCanvas(120, 80, kBackground);
    // With 20-pixel tiles from x = 5, the columns start at 5, 25 and 45, and the last one ends at
    // 64; the rows start at 5 and 25, and the last one ends at 44.
    TileBitmap(window, canvas.dc, 5, 5, tile);
    // (50 + 1) / 20 + 1 = 3 columns and (30 + 1) / 20 + 1 = 2 rows from (5, 5).
    ExpectPixels(canvas.dc, {{4, 4, kBackground},
                             {5, 5, kRed},
                             {25, 5, kRed},
                             {45, 5, kRed},
                             {64, 24, kYellow},
                             {65, 5, kBackground},
                             {5, 25, kRed},
                             {64, 44, kYellow},
                             {5, 45, kBackground}});

    // Without a bitmap the default tile (80 x 80) is used.
    HBITMAP defaultTile = ToolkitBitmap(12);
    // The default tile is first drawn onto its own canvas, so its pixels can serve as the expected
    // colours without the test knowing its content.
    Canvas expected = MakeCanvas(80, 80, kBackground);
    BlitBitmap(expected.dc, 0, 0, defaultTile);
    // This paints from the origin over the earlier tiles. (79, 50) lies below them and (80, 3) to
    // their right, so both pixels test only this call.
    TileBitmap(window, canvas.dc, 0, 0, nullptr);
    ExpectPixels(canvas.dc, {{0, 0, GetPixel(expected.dc, 0, 0)},
                             {79, 50, GetPixel(expected.dc, 79, 50)},
                             {80, 3, kBackground}});  // (50 + 1) / 80 + 1 = 1 copy
    FreeCanvas(expected);
    FreeCanvas(canvas);
    DeleteObject(tile);
    DestroyWindow(window);
}

// The mask decides, pixel by pixel, whether the image or the existing canvas shows; a solid red
// disc on black makes each result easy to classify.
TEST(BitmapDrawing, MaskedBlitKeepsTheBackgroundOutsideTheDisc) {
    const int size = 20;
    HBITMAP mask = ToolkitDiscMask(size);
    ASSERT_NE(nullptr, mask);
    // The image: a red disc, black outside it.
    Canvas image = MakeCanvas(size, size, RGB(0, 0, 0));
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ previousBrush = SelectObject(image.dc, red);
    HGDIOBJ previousPen = SelectObject(image.dc, GetStockObject(NULL_PEN));
    // The ellipse excludes its right and bottom coordinates, so the box ends at size + 1 to let
    // the disc reach the image's last row and column.
    Ellipse(image.dc, 0, 0, size + 1, size + 1);
    SelectObject(image.dc, previousPen);
    SelectObject(image.dc, previousBrush);
    DeleteObject(red);
    // The image bitmap is deselected so MaskedBlit can select it elsewhere. Its DC stays alive and
    // is deleted on its own at the end, not through FreeCanvas.
    SelectObject(image.dc, image.previous);

    Canvas canvas = MakeCanvas(60, 60, kGreen);
    // Placed at (10, 10), the 20 x 20 image covers 10..29. So (20, 20) is the disc centre and (29,
    // 20) the middle of its right edge, while (10, 10) and (29, 29) are corners outside the disc.
    MaskedBlit(canvas.dc, image.bitmap, mask, 10, 10, size, size);
    ExpectPixels(canvas.dc, {{20, 20, kRed},
                             {10, 10, kGreen},
                             {29, 29, kGreen},
                             {29, 20, kRed},
                             {9, 20, kGreen},
                             {30, 30, kGreen}});
    FreeCanvas(canvas);
    DeleteObject(image.bitmap);
    DeleteDC(image.dc);
}

// Style words: ink in bits 0-3, paper in 4-7, font in 8-12, relief in bit 31.
constexpr DrawStyle Style(int ink, int paper, int font, bool relief) {
    return static_cast<DrawStyle>(ink | paper << 4 | font << 8) | (relief ? kStyleRelief : 0);
}

// 2016 is 0x7E0, which gives ink 0, paper 0xE = 14, font 7, with bit 31 clear. 0x80000900 has bit
// 31 set and 9 in the font field.
TEST(StyledDrawing, StyleWordFields) {
    EXPECT_EQ(0u, StyleInk(2016));
    EXPECT_EQ(14u, StylePaper(2016));
    EXPECT_EQ(7u, StyleFont(2016));
    EXPECT_FALSE(StyleRelief(2016));
    EXPECT_TRUE(StyleRelief(0x80000900));
    EXPECT_EQ(9u, StyleFont(0x80000900));
}

// ink and paper are the colours of slots 4 and 8, which every Style below passes as ink and paper;
// dark and white are the colours the relief edges are expected to take.
TEST(StyledDrawing, FilledRectsAndFrames) {
    const COLORREF ink = ToolkitColor(4), paper = ToolkitColor(8);
    const COLORREF dark = ToolkitColor(9), white = ToolkitColor(15);
    Canvas canvas = MakeCanvas(100, 40, kBackground);
    // Sunken field: top and left dark, right and bottom white, all inside (10..20).
    FillStyledRect(canvas.dc, Style(4, 8, 0, true), 10, 10, 20, 20);
    // Plain box: ink outline, right and bottom excluded.
    FillStyledRect(canvas.dc, Style(4, 8, 0, false), 30, 10, 40, 20);
    // Raised frame: ink on top and left, paper on right and bottom, inside untouched.
    DrawStyledFrame(canvas.dc, Style(4, 8, 0, true), 50, 10, 60, 20);
    DrawStyledFrame(canvas.dc, Style(4, 8, 0, false), 70, 10, 80, 20);
    // With relief the box covers its right and bottom coordinate, so x = 20 and y = 20 are white.
    // The plain box and the plain frame stop one short: x = 39 and 79 are ink, while 40 and 80 are
    // untouched.
    ExpectPixels(canvas.dc, {
                                {15, 15, paper},       {15, 10, dark},  {10, 15, dark},
                                {20, 15, white},       {15, 20, white}, {21, 15, kBackground},
                                {15, 21, kBackground}, {35, 15, paper}, {30, 15, ink},
                                {39, 15, ink},         {35, 19, ink},   {40, 15, kBackground},
                                {55, 15, kBackground}, {55, 10, ink},   {50, 15, ink},
                                {60, 15, paper},       {55, 20, paper}, {75, 15, kBackground},
                                {70, 15, ink},         {79, 19, ink},   {80, 15, kBackground},
                            });
    FreeCanvas(canvas);
}

TEST(StyledDrawing, LinesAndTextWithRelief) {
    Canvas canvas = MakeCanvas(120, 40, RGB(128, 128, 128));
    // The ink goes on row 5, the white relief line on row 6, and row 4 stays grey.
    DrawStyledLine(canvas.dc, Style(1, 0, 0, true), 2, 5, 30, 5);
    ExpectPixels(
        canvas.dc,
        {{10, 5, ToolkitColor(1)}, {10, 6, ToolkitColor(15)}, {10, 4, RGB(128, 128, 128)}});

    // In transparent mode only glyph and shadow pixels change, so on the grey canvas the black and
    // white counts come from the text alone.
    SetBkMode(canvas.dc, TRANSPARENT);
    // A stock font is selected first, so the check below can tell whether DrawStyledText puts back
    // the font it found.
    HFONT before = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    SelectObject(canvas.dc, before);
    DrawStyledText(canvas.dc, Style(0, 0, 9, true), 40, 10, "HH");
    EXPECT_EQ(before, GetCurrentObject(canvas.dc, OBJ_FONT)) << "the font is put back";
    // The test counts pixels instead of checking exact ones, so it does not depend on glyph
    // shapes. The 30 x 22 area covers both letters and their shadow.
    int black = 0, white = 0;
    for (int y = 10; y < 32; ++y) {
        for (int x = 40; x < 70; ++x) {
            const COLORREF pixel = GetPixel(canvas.dc, x, y);
            black += pixel == RGB(0, 0, 0);
            white += pixel == RGB(255, 255, 255);
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 10) << "the white shadow one pixel lower right";
    // Font slots 16 to 31 hold no font: the DC keeps its own.
    DrawStyledText(canvas.dc, Style(0, 0, 20, false), 80, 10, "H");
    EXPECT_EQ(before, GetCurrentObject(canvas.dc, OBJ_FONT));
    FreeCanvas(canvas);
}

TEST(StyledDrawing, CheckerOfWhiteAndTheInvertedBackground) {
    const COLORREF teal = ToolkitColor(7);
    const COLORREF inverted = RGB(255 - 3, 255 - 107, 255 - 122);
    const COLORREF white = RGB(255, 255, 255);
    Canvas canvas = MakeCanvas(30, 30, teal);
    DrawCheckerRect(canvas.dc, 5, 5, 15, 15);
    // Inside, the pattern alternates; the black pen outline inverts the background.
    for (int y = 6; y < 14; ++y) {
        for (int x = 6; x < 14; ++x) {
            EXPECT_EQ((x + y) % 2 == 0 ? white : inverted, GetPixel(canvas.dc, x, y))
                << x << "," << y;
        }
    }
    // (15, 15) keeps the teal, so the rectangle excludes its right and bottom coordinates.
    ExpectPixels(canvas.dc, {{5, 9, inverted}, {9, 5, inverted}, {15, 15, teal}, {4, 4, teal}});
    EXPECT_EQ(R2_COPYPEN, GetROP2(canvas.dc)) << "the mix mode is put back";
    FreeCanvas(canvas);
}

TEST(StyledDrawing, Glyphs) {
    const COLORREF red = ToolkitColor(2);
    Canvas canvas = MakeCanvas(80, 40, kBackground);
    // The cross is diagonal: the centre and (5, 5) turn white, while the mid-edge points (15, 2)
    // and (2, 15) stay background.
    DrawCrossGlyph(canvas.dc, 0, 0, 30, 30);
    // The corner mark is black at its own point, red one pixel in diagonally, and absent four
    // pixels in.
    DrawCornerMark(canvas.dc, 40, 5);
    DrawFocusDot(canvas.dc, 60, 10);
    ExpectPixels(canvas.dc, {{15, 15, RGB(255, 255, 255)},
                             {15, 2, kBackground},
                             {2, 15, kBackground},
                             {5, 5, RGB(255, 255, 255)},
                             {41, 6, red},
                             {40, 5, RGB(0, 0, 0)},
                             {44, 9, kBackground},
                             {64, 10, kBackground},
                             {60, 14, kBackground}});
    // Only some pixel in the 4 x 4 box round (60, 10) must change; its colour and shape are left
    // open.
    bool dotDrawn = false;
    for (int y = 8; y < 12; ++y) {
        for (int x = 58; x < 62; ++x) {
            dotDrawn |= GetPixel(canvas.dc, x, y) != kBackground;
        }
    }
    EXPECT_TRUE(dotDrawn);
    FreeCanvas(canvas);
}

}  // namespace
