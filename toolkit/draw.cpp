// Drawing helpers; see draw.h.
#include "toolkit/draw.h"

#include "toolkit/system.h"
#include "toolkit/toolkit.h"

#include <algorithm>
#include <cstring>

namespace {

// The dark pen for the top and left edges of a sunken field.
constexpr uint16_t kDarkEdge = kPaletteGrey64;
constexpr uint16_t kDefaultTile = 12;  // resource 1512

// Selects objects into a DC and puts the previous ones back when it ends.
class Selection {
public:
    explicit Selection(HDC dc) : dc_(dc) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    // Restores in reverse order of selection. For example, Edges selects two pens: the second
    // pen's previous object is the first pen, so the first pen goes back first and then the DC's
    // original pen.
    ~Selection() {
        for (int i = count_ - 1; i >= 0; --i) {
            SelectObject(dc_, previous_[i]);
        }
    }
    void Select(HGDIOBJ object) {
        HGDIOBJ previous = object != nullptr ? SelectObject(dc_, object) : nullptr;
        // A null object is not selected: the DC keeps what it has.
        if (previous != nullptr && previous != HGDI_ERROR && count_ < kMax) {
            previous_[count_++] = previous;
        }
    }

private:
    static constexpr int kMax = 4;
    HDC dc_;
    HGDIOBJ previous_[kMax] = {};
    int count_ = 0;
};

// A memory DC for a blit: the toolkit's own while it runs, else a new one
// that ReleaseMemoryDC deletes.
HDC MemoryDC(HDC dc, ToolkitBlitDC which) {
    HDC kept = ToolkitMemoryDC(which);
    return kept != nullptr ? kept : CreateCompatibleDC(dc);
}

void ReleaseMemoryDC(HDC memory, ToolkitBlitDC which) {
    // The toolkit's kept DC is reused on the next blit, so only a DC made by MemoryDC is deleted.
    if (memory != ToolkitMemoryDC(which)) {
        DeleteDC(memory);
    }
}

void CopyFromBitmap(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int width,
                    int height, DWORD operation) {
    if (bitmap == nullptr) {
        return;
    }
    HDC memory = MemoryDC(dc, kBlitSource);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, sourceX, sourceY, operation);
    // The bitmap is deselected before release, so a kept memory DC never holds the caller's bitmap
    // after the call.
    SelectObject(memory, previous);
    ReleaseMemoryDC(memory, kBlitSource);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Edges of a box whose right and bottom lines are inside it: the first pen
// for top and left, the second for right and bottom.
void Edges(HDC dc, HPEN topLeft, HPEN bottomRight, int left, int top, int right, int bottom) {
    // LineTo leaves out its end point. The first pen draws the top row from left to right - 1 and
    // the left column from top to bottom - 1. The second pen draws the right column from top + 1
    // to bottom - 1 and the bottom row from right down to left + 1.
    Selection pen(dc);
    pen.Select(topLeft);
    Line(dc, left, top, right, top);
    Line(dc, left, top, left, bottom);
    pen.Select(bottomRight);
    Line(dc, right, top + 1, right, bottom);
    Line(dc, right, bottom, left, bottom);
}

// Black outline and bright red fill; both are put back when the selection ends.
void RedPolygonGlyph(HDC dc, const POINT* points, int count) {
    Selection selection(dc);
    selection.Select(ToolkitPen(kPaletteBlack));
    selection.Select(ToolkitBrush(kPaletteBrightRed));
    Polygon(dc, points, count);
}

}  // namespace

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height) {
    CopyFromBitmap(dc, bitmap, x, y, 0, 0, width, height, SRCCOPY);
}

void DrawBitmapFrom(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int width,
                    int height) {
    CopyFromBitmap(dc, bitmap, x, y, sourceX, sourceY, width, height, SRCCOPY);
}

void DrawBitmapInverted(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int width,
                        int height) {
    CopyFromBitmap(dc, bitmap, x, y, sourceX, sourceY, width, height, NOTSRCCOPY);
}

void BlitBitmap(HDC dc, int x, int y, HBITMAP bitmap) {
    int width = 0, height = 0;
    BitmapSize(bitmap, &width, &height);
    CopyFromBitmap(dc, bitmap, x, y, 0, 0, width, height, SRCCOPY);
}

void TileBitmap(HWND window, HDC dc, int x, int y, HBITMAP bitmap) {
    if (bitmap == nullptr) {
        bitmap = ToolkitBitmap(kDefaultTile);
    }
    int tileWidth = 0, tileHeight = 0;
    BitmapSize(bitmap, &tileWidth, &tileHeight);
    // A zero size ends before any blit. A missing bitmap reports no size, and a zero step would
    // never bring the counters below 0.
    if (tileWidth <= 0 || tileHeight <= 0) {
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    // The counters start one above the client size and the loops go on while they are at least 0.
    // For example, a width of 100 with 32-pixel tiles counts 101, 69, 37, 5 and draws 4 tiles from
    // x, covering 128 pixels.
    const int width = client.right - client.left + 1;
    const int height = client.bottom - client.top + 1;
    HDC memory = MemoryDC(dc, kBlitSource);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int row = y, left = height; left >= 0; row += tileHeight, left -= tileHeight) {
        for (int column = x, across = width; across >= 0;
             column += tileWidth, across -= tileWidth) {
            BitBlt(dc, column, row, tileWidth, tileHeight, memory, 0, 0, SRCCOPY);
        }
    }
    SelectObject(memory, previous);
    ReleaseMemoryDC(memory, kBlitSource);
}

void MaskedBlit(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int width, int height) {
    HBITMAP scratch = ToolkitScratchBitmap();
    if (scratch == nullptr || image == nullptr || mask == nullptr) {
        return;
    }
    // The scratch bitmap holds no more.
    width = std::min(width, 128);
    height = std::min(height, 128);
    HDC work = MemoryDC(dc, kBlitWork);
    // Two DCs are needed because a bitmap can be selected into only one DC at a time, and the
    // scratch must stay selected while the source changes from mask to image.
    HDC source = MemoryDC(dc, kBlitSource);
    HGDIOBJ previousWork = SelectObject(work, scratch);
    HGDIOBJ previousSource = SelectObject(source, mask);
    // Copy the background, AND with the mask (white keeps it, black clears it), OR in the image
    // (black adds nothing), then copy back. The AND must come before the OR, or the image would
    // mix with the background.
    BitBlt(work, 0, 0, width, height, dc, x, y, SRCCOPY);
    BitBlt(work, 0, 0, width, height, source, 0, 0, SRCAND);
    SelectObject(source, image);
    BitBlt(work, 0, 0, width, height, source, 0, 0, SRCPAINT);
    BitBlt(dc, x, y, width, height, work, 0, 0, SRCCOPY);
    // Both bitmaps are deselected before release, so the kept DCs hold neither the scratch nor the
    // caller's mask or image.
    SelectObject(source, previousSource);
    SelectObject(work, previousWork);
    ReleaseMemoryDC(source, kBlitSource);
    ReleaseMemoryDC(work, kBlitWork);
}

void DrawStyledText(HDC dc, DrawStyle style, int x, int y, const char* text) {
    Selection font(dc);
    font.Select(ToolkitFont(StyleFont(style)));
    // text must be a non-null, NUL-terminated string.
    const int length = static_cast<int>(std::strlen(text));
    // With relief a white copy is drawn one pixel down and right first, and the ink copy over it,
    // so the white shows as a highlight.
    if (StyleRelief(style)) {
        SetTextColor(dc, ToolkitColor(kPaletteWhite));
        TextOutA(dc, x + 1, y + 1, text, length);
    }
    SetTextColor(dc, ToolkitColor(StyleInk(style)));
    TextOutA(dc, x, y, text, length);
}

void DrawStyledLine(HDC dc, DrawStyle style, int x1, int y1, int x2, int y2) {
    Selection pen(dc);
    // Same highlight as for text: a white line one pixel down and right, under the ink line.
    if (StyleRelief(style)) {
        pen.Select(ToolkitPen(kPaletteWhite));
        Line(dc, x1 + 1, y1 + 1, x2 + 1, y2 + 1);
    }
    pen.Select(ToolkitPen(StyleInk(style)));
    Line(dc, x1, y1, x2, y2);
}

void FillStyledRect(HDC dc, DrawStyle style, int left, int top, int right, int bottom) {
    Selection selection(dc);
    selection.Select(GetStockObject(NULL_PEN));
    selection.Select(ToolkitBrush(StylePaper(style)));
    // With relief the null pen leaves the fill without an outline, and Edges then draws the sunken
    // edges at left, top, right and bottom over it.
    if (StyleRelief(style)) {
        Rectangle(dc, left, top, right + 1, bottom + 1);
        Edges(dc, ToolkitPen(kDarkEdge), ToolkitPen(kPaletteWhite), left, top, right, bottom);
    } else {
        // Without relief the ink pen outlines the paper fill, and right and bottom lie outside the
        // box as usual for Rectangle.
        selection.Select(ToolkitPen(StyleInk(style)));
        Rectangle(dc, left, top, right, bottom);
    }
}

void DrawStyledFrame(HDC dc, DrawStyle style, int left, int top, int right, int bottom) {
    Selection selection(dc);
    selection.Select(GetStockObject(NULL_BRUSH));
    if (StyleRelief(style)) {
        // Rectangle draws with whatever pen the DC holds; Edges then draws ink and paper over
        // those outline lines.
        Rectangle(dc, left, top, right + 1, bottom + 1);
        Edges(dc, ToolkitPen(StyleInk(style)), ToolkitPen(StylePaper(style)), left, top, right,
              bottom);
    } else {
        selection.Select(ToolkitPen(StyleInk(style)));
        Rectangle(dc, left, top, right, bottom);
    }
}

void DrawCheckerRect(HDC dc, int left, int top, int right, int bottom) {
    Selection selection(dc);
    selection.Select(ToolkitCheckerBrush());
    selection.Select(ToolkitPen(kPaletteBlack));
    // R2_MERGEPENNOT ORs each colour with the inverted screen. Black pen and black checker cells
    // give the inverted background, white cells stay white. The old mode is put back afterwards.
    const int previousMode = SetROP2(dc, R2_MERGEPENNOT);
    Rectangle(dc, left, top, right, bottom);
    SetROP2(dc, previousMode);
}

void DrawCrossGlyph(HDC dc, int left, int top, int right, int bottom) {
    // g is the thickness of the bars, at least 3. For example, 16 x 16 gives (16 - 1) / 5 = 3, and
    // 31 x 31 gives 6.
    const int g = std::max((std::min(right - left, bottom - top) - 1) / 5, 3);
    // r and b are the last pixels inside the rectangle.
    const int r = right - 1;
    const int b = bottom - 1;
    // The first polygon is the bar from the top-left corner to the bottom-right; the second runs
    // from the bottom-left to the top-right.
    const POINT first[] = {{left + g, top}, {r, b - g}, {r - g, b}, {left, top + g}};
    const POINT second[] = {{left, b - g}, {r - g, top}, {r, top + g}, {left + g, b}};
    Selection selection(dc);
    selection.Select(ToolkitPen(kPaletteBlack));
    selection.Select(ToolkitBrush(kPaletteWhite));
    Polygon(dc, first, 4);
    Polygon(dc, second, 4);
}

void DrawCornerMark(HDC dc, int x, int y) {
    // A right triangle with both legs 5 pixels long, its right angle at (x, y).
    const POINT corner[] = {{x, y}, {x + 5, y}, {x, y + 5}};
    RedPolygonGlyph(dc, corner, 3);
}

void DrawFocusDot(HDC dc, int x, int y) {
    Selection selection(dc);
    selection.Select(ToolkitPen(kPaletteBlack));
    selection.Select(ToolkitBrush(kPaletteBrightRed));
    // Ellipse leaves out right and bottom, so the dot is 4 pixels across, from x - 2 to x + 1.
    Ellipse(dc, x - 2, y - 2, x + 2, y + 2);
}
