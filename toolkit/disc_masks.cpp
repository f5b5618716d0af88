// The disc-mask cache; see disc_masks.h.
#include "toolkit/disc_masks.h"

namespace {

// A 32-bit device-independent section: blits from and into it are cheaper
// than with a screen-compatible bitmap.
HBITMAP CreateScreenBitmap(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes a top-down section, so row 0 is the top row, as in the DC
    // coordinates the blits use.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The pixel pointer is not kept; all drawing into the section goes through a memory DC.
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Paints the square white, then a filled ellipse touching all four sides, which is the circle of
// that diameter; the stock black pen and brush give the outline and the inside the same black.
HBITMAP CreateDiscMask(int diameter) {
    HBITMAP mask = CreateScreenBitmap(diameter, diameter);
    if (mask == nullptr) {
        return nullptr;
    }
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(memory, mask);
    HGDIOBJ previousPen = SelectObject(memory, GetStockObject(BLACK_PEN));
    HGDIOBJ previousBrush = SelectObject(memory, GetStockObject(BLACK_BRUSH));
    PatBlt(memory, 0, 0, diameter, diameter, WHITENESS);
    Ellipse(memory, 0, 0, diameter, diameter);
    // The old objects go back before DeleteDC, so the mask is no longer selected anywhere and can
    // later be selected into a blit DC.
    SelectObject(memory, previousBrush);
    SelectObject(memory, previousPen);
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);
    return mask;
}

}  // namespace

HBITMAP CachedDiscMask(DiscMaskCache* cache, int diameter) {
    if (diameter < 1) {
        return nullptr;
    }
    for (int i = 0; i < cache->count; ++i) {
        if (cache->diameters[i] == diameter) {
            return cache->masks[i];
        }
    }
    // A full cache gives null instead of evicting, so every mask already handed out stays valid
    // until FreeDiscMasks.
    if (cache->count >= kDiscMaskLimit) {
        return nullptr;
    }
    // The scratch bitmap is made along with the first new mask, so a caller that has a mask for
    // MaskedBlit also finds the scratch ready.
    CachedScratchBitmap(cache);
    HBITMAP mask = CreateDiscMask(diameter);
    // A failed bitmap leaves count unchanged, so the same diameter is tried again on the next
    // request.
    if (mask == nullptr) {
        return nullptr;
    }
    cache->diameters[cache->count] = diameter;
    cache->masks[cache->count] = mask;
    ++cache->count;
    return mask;
}

HBITMAP CachedScratchBitmap(DiscMaskCache* cache) {
    if (cache->scratch == nullptr) {
        cache->scratch = CreateScreenBitmap(kScratchSize, kScratchSize);
    }
    return cache->scratch;
}

void FreeDiscMasks(DiscMaskCache* cache) {
    for (int i = 0; i < cache->count; ++i) {
        DeleteObject(cache->masks[i]);
    }
    if (cache->scratch != nullptr) {
        DeleteObject(cache->scratch);
    }
    *cache = DiscMaskCache{};
}
