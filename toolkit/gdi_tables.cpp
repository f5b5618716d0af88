// Creation and release of the shared drawing objects; see gdi_tables.h.
#include "toolkit/gdi_tables.h"

#include <cstring>

namespace {

// Base colours in PaletteIndex order; CreateToolkitDrawingObjects replaces each with the nearest
// colour the screen can show before any brush or pen is made from it.
constexpr COLORREF kPalette[kColorCount] = {
    RGB(0, 0, 0),       RGB(204, 40, 20),   RGB(252, 60, 30),   RGB(240, 235, 54),
    RGB(6, 28, 157),    RGB(15, 95, 226),   RGB(140, 147, 228), RGB(3, 107, 122),
    RGB(36, 167, 49),   RGB(64, 64, 64),    RGB(84, 84, 84),    RGB(110, 110, 110),
    RGB(130, 130, 130), RGB(180, 180, 180), RGB(230, 230, 230), RGB(255, 255, 255),
};

// One entry per FontIndex: height goes to lfHeight and weight to lfWeight, with the face always
// Arial.
struct FontSpec {
    LONG height;
    LONG weight;
};

// 12 and 13 are deliberately the same font: two handles of Arial 26/800.
constexpr FontSpec kFonts[kFontCount] = {
    {10, 400}, {10, 700}, {12, 400}, {12, 700}, {14, 400}, {14, 700}, {16, 400}, {16, 700},
    {18, 400}, {18, 700}, {20, 400}, {20, 700}, {26, 800}, {26, 800}, {38, 400}, {38, 800},
};

constexpr int kCheckerSize = 8;

// Draws an 8 by 8 grid of alternating black and white pixels and makes the checker brush from it.
// It reads colors[kPaletteWhite], so it must run after the colours are filled in. If the memory DC
// cannot be made, both checker slots are left as they were.
void CreateChecker(GdiTables* tables) {
    // A memory DC starts with a monochrome bitmap, so this one is monochrome too.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (memory == nullptr) {
        return;
    }
    // The bitmap is made from the memory DC, not the screen DC, which was already released.
    tables->checkerBitmap = CreateCompatibleBitmap(memory, kCheckerSize, kCheckerSize);
    if (tables->checkerBitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, tables->checkerBitmap);
        // Clears all 64 pixels to black, then sets white where x + y is even: (0,0), (1,1) and
        // (0,2) turn white, while (1,0) stays black.
        PatBlt(memory, 0, 0, kCheckerSize, kCheckerSize, BLACKNESS);
        for (int y = 0; y < kCheckerSize; ++y) {
            for (int x = 0; x < kCheckerSize; ++x) {
                if ((x + y) % 2 == 0) {
                    SetPixel(memory, x, y, tables->colors[kPaletteWhite]);
                }
            }
        }
        // Puts back the DC's first bitmap so the checker bitmap is no longer selected when it
        // becomes the brush pattern and when the DC is deleted.
        SelectObject(memory, previous);
        tables->checkerBrush = CreatePatternBrush(tables->checkerBitmap);
    }
    DeleteDC(memory);
}

// Deletes each non-null handle and nulls its slot, so calling this twice on the same table deletes
// nothing twice.
template <typename Handle>
void DeleteEach(Handle* slots, int count) {
    for (int i = 0; i < count; ++i) {
        if (slots[i] != nullptr) {
            DeleteObject(slots[i]);
            slots[i] = nullptr;
        }
    }
}

}  // namespace

void LoadToolkitPictures(GdiTables* tables, HINSTANCE instance) {
    // Resource ids run in sequence: bitmap i is kFirstBitmapId + i and icon i is kFirstIconId + i.
    // A failed load stores null.
    for (int i = 0; i < kBitmapCount; ++i) {
        // Device-independent sections blit several times faster than
        // screen-compatible bitmaps under Wine; the pixels are the same.
        tables->bitmaps[i] = static_cast<HBITMAP>(LoadImageA(
            instance, MAKEINTRESOURCEA(kFirstBitmapId + i), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    for (int i = 0; i < kIconCount; ++i) {
        tables->icons[i] = LoadIconA(instance, MAKEINTRESOURCEA(kFirstIconId + i));
    }
}

// Colours come first because the brushes, pens, dash-dot pen and checker all read tables->colors.
void CreateToolkitDrawingObjects(GdiTables* tables) {
    HDC screen = GetDC(nullptr);
    for (int i = 0; i < kColorCount; ++i) {
        const COLORREF nearest = GetNearestColor(screen, kPalette[i]);
        // GetNearestColor returns CLR_INVALID on failure; the requested colour is then kept as it
        // is.
        tables->colors[i] = nearest != CLR_INVALID ? nearest : kPalette[i];
    }
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < kColorCount; ++i) {
        const LOGBRUSH brush = {BS_SOLID, tables->colors[i], 0};
        tables->brushes[i] = CreateBrushIndirect(&brush);
    }
    for (int i = 0; i < kColorCount; ++i) {
        // Width 0 makes a one-pixel pen whatever the mapping mode.
        tables->pens[i] = CreatePen(PS_SOLID, 0, tables->colors[i]);
    }
    tables->dashDotPen = CreatePen(PS_DASHDOT, 0, tables->colors[0]);
    CreateChecker(tables);
    for (int i = 0; i < kFontCount; ++i) {
        LOGFONTA font;
        // Zeroing leaves every other LOGFONT field at its default, so width, italic, charset and
        // quality are all 0.
        std::memset(&font, 0, sizeof(font));
        font.lfHeight = kFonts[i].height;
        font.lfWeight = kFonts[i].weight;
        std::strcpy(font.lfFaceName, "Arial");
        tables->fonts[i] = CreateFontIndirectA(&font);
    }
}

// Frees every slot of the font array, not only the kFontCount made at start-up. Icons are released
// with DestroyIcon because they are not GDI objects.
void FreeGdiTables(GdiTables* tables) {
    DeleteEach(tables->bitmaps, kBitmapCount);
    for (HICON& icon : tables->icons) {
        if (icon != nullptr) {
            DestroyIcon(icon);
            icon = nullptr;
        }
    }
    DeleteEach(tables->brushes, kColorCount);
    DeleteEach(tables->pens, kColorCount);
    DeleteEach(tables->fonts, kFontSlotCount);
    DeleteEach(&tables->dashDotPen, 1);
    DeleteEach(&tables->checkerBrush, 1);
    DeleteEach(&tables->checkerBitmap, 1);
}
