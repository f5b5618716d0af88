// Disc masks for the round controls: per diameter a bitmap with a black filled
// circle on white, made once and kept, and the 128 x 128 scratch bitmap that
// the masked blit composes in.
#pragma once

#include <windows.h>

constexpr int kDiscMaskLimit = 31;
constexpr int kScratchSize = 128;

struct DiscMaskCache {
    int count;
    int diameters[kDiscMaskLimit];
    HBITMAP masks[kDiscMaskLimit];
    HBITMAP scratch;
};

// The cached mask of that diameter, made on first request; null for a
// diameter below 1, when the cache is full or when the bitmap cannot be made.
HBITMAP CachedDiscMask(DiscMaskCache* cache, int diameter);
// The scratch bitmap, made on first need.
HBITMAP CachedScratchBitmap(DiscMaskCache* cache);
// Frees every mask and the scratch bitmap and empties the cache.
void FreeDiscMasks(DiscMaskCache* cache);
