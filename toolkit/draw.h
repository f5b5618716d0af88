// Drawing helpers shared by the pages and the controls: bitmap blits, tiling
// and masked blits, lines, boxes, frames and texts in a style word, and three
// small glyphs. They only select the toolkit's shared objects and restore
// what they selected.
#pragma once

#include <windows.h>

#include <cstdint>

// DrawStyle: bits 0-3 ink colour, 4-7 paper colour, 8-12 font, 31 relief.
using DrawStyle = uint32_t;
constexpr DrawStyle kStyleRelief = 0x80000000u;

inline uint16_t StyleInk(DrawStyle style) {
    return style & 0xF;
}
inline uint16_t StylePaper(DrawStyle style) {
    return (style >> 4) & 0xF;
}
inline uint16_t StyleFont(DrawStyle style) {
    return (style >> 8) & 0x1F;
}
inline bool StyleRelief(DrawStyle style) {
    return (style & kStyleRelief) != 0;
}
// The style word of ink and paper colour, font and relief.
constexpr DrawStyle MakeDrawStyle(uint16_t ink, uint16_t paper, uint16_t font = 0,
                                  bool relief = false) {
    return static_cast<DrawStyle>((ink & 0xFu) | (paper & 0xFu) << 4 | (font & 0x1Fu) << 8) |
           (relief ? kStyleRelief : 0u);
}

// Copies the bitmap's top-left width x height to (x, y).
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height);
// Copies width x height from (sourceX, sourceY) of the bitmap to (x, y).
void DrawBitmapFrom(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int width,
                    int height);
// The same copy with every colour inverted.
void DrawBitmapInverted(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int width,
                        int height);
// Copies the whole bitmap to (x, y).
void BlitBitmap(HDC dc, int x, int y, HBITMAP bitmap);
// Fills the window's client area with copies of the bitmap from (x, y); a
// null bitmap means the default tile (bitmap 1512).
void TileBitmap(HWND window, HDC dc, int x, int y, HBITMAP bitmap);
// Draws the image through the mask (black takes the image, white keeps the
// background; the image is black outside the shape). At most 128 x 128.
void MaskedBlit(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int width, int height);

void DrawStyledText(HDC dc, DrawStyle style, int x, int y, const char* text);
void DrawStyledLine(HDC dc, DrawStyle style, int x1, int y1, int x2, int y2);
// Paper-filled box; with relief a sunken field whose edges include right and bottom.
void FillStyledRect(HDC dc, DrawStyle style, int left, int top, int right, int bottom);
// Unfilled frame; with relief ink on the top and left edges, paper on the others.
void DrawStyledFrame(HDC dc, DrawStyle style, int left, int top, int right, int bottom);
// Covers the rectangle with a checker of white and the inverted background,
// outlined in the inverted background (the disabled look).
void DrawCheckerRect(HDC dc, int left, int top, int right, int bottom);

// A white X in a black outline over the rectangle (the disabled mark).
void DrawCrossGlyph(HDC dc, int left, int top, int right, int bottom);
// The red corner triangle of a focused control.
void DrawCornerMark(HDC dc, int x, int y);
// The red round focus dot.
void DrawFocusDot(HDC dc, int x, int y);
