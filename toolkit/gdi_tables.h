// The shared drawing objects: colours, brushes, pens, fonts, bitmaps and icons
// by index, the dash-dot pen and the checker brush. Created once at start-up,
// freed once at the end; painting code only selects them.
#pragma once

#include <windows.h>

constexpr int kColorCount = 16;
constexpr int kFontCount = 16;      // fonts made at start-up
constexpr int kFontSlotCount = 32;  // a style word's font field reaches 31
constexpr int kBitmapCount = 19;
constexpr int kFirstBitmapId = 1500;
constexpr int kIconCount = 22;
constexpr int kFirstIconId = 1600;

struct GdiTables {
    COLORREF colors[kColorCount];
    HBRUSH brushes[kColorCount];
    HPEN pens[kColorCount];
    HFONT fonts[kFontSlotCount];
    HBITMAP bitmaps[kBitmapCount];
    HICON icons[kIconCount];
    HPEN dashDotPen;
    HBITMAP checkerBitmap;
    HBRUSH checkerBrush;
};

// Bitmaps 1500 upward and icon groups 1600 upward; a missing one leaves null.
void LoadToolkitPictures(GdiTables* tables, HINSTANCE instance);
// Colours (mapped to what the screen shows), brushes, pens, the dash-dot pen,
// the checker bitmap and brush, then the fonts. A failure leaves a null slot.
void CreateToolkitDrawingObjects(GdiTables* tables);
// Frees every object and clears its slot; null slots are skipped.
void FreeGdiTables(GdiTables* tables);
