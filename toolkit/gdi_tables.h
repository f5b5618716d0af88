// The shared drawing objects: colours, brushes, pens, fonts, bitmaps and icons
// by index, the dash-dot pen and the checker brush. Created once at start-up,
// freed once at the end; painting code only selects them.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr int kColorCount = 16;
constexpr int kFontCount = 16;      // fonts made at start-up
constexpr int kFontSlotCount = 32;  // a style word's font field reaches 31
constexpr int kBitmapCount = 19;
constexpr int kFirstBitmapId = 1500;
constexpr int kIconCount = 22;
constexpr int kFirstIconId = 1600;

// Palette indices; a brush and a pen of each colour share its index. The greys
// are a ramp from 9 (darkest) to 14, named by their level.
enum PaletteIndex : uint16_t {
    kPaletteBlack = 0,
    kPaletteRed = 1,
    kPaletteBrightRed = 2,
    kPaletteYellow = 3,
    kPaletteDarkBlue = 4,
    kPaletteBlue = 5,
    kPaletteLavender = 6,
    kPaletteTeal = 7,
    kPaletteGreen = 8,
    kPaletteGrey64 = 9,
    kPaletteGrey84 = 10,
    kPaletteGrey110 = 11,
    kPaletteGrey130 = 12,
    kPaletteGrey180 = 13,
    kPaletteGrey230 = 14,
    kPaletteWhite = 15,
};

// Font indices: Arial at a pixel height, regular (400), bold (700) or heavy
// (800). 12 and 13 are two handles of the same font.
enum FontIndex : uint16_t {
    kArial10 = 0,
    kArial10Bold = 1,
    kArial12 = 2,
    kArial12Bold = 3,
    kArial14 = 4,
    kArial14Bold = 5,
    kArial16 = 6,
    kArial16Bold = 7,
    kArial18 = 8,
    kArial18Bold = 9,
    kArial20 = 10,
    kArial20Bold = 11,
    kArial26Heavy = 12,
    kArial26HeavySecond = 13,
    kArial38 = 14,
    kArial38Heavy = 15,
};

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
