// MeasureLeaks; see leak_check.h.
#pragma once

#include <cstdio>

template <typename Round>
LeakFigures MeasureLeaks(const char* name, int rounds, Round round) {
    // Five warm-up rounds run whatever `rounds` is, and none of their growth is counted.
    constexpr int kWarmUp = 5;
    for (int i = 0; i < kWarmUp; ++i) {
        round();
    }
    LeakFigures figures = {};
    figures.gdiBefore = LiveGdiObjects();
    const size_t privateBefore = PrivateBytes();
    const size_t heapBefore = HeapBytesInUse();
    for (int i = 0; i < rounds; ++i) {
        round();
    }
    figures.gdiAfter = LiveGdiObjects();
    // Both sides are widened to signed before subtracting, so a shrink of 100 bytes reads -100
    // instead of wrapping to a huge size_t.
    figures.privateGrowth =
        static_cast<long long>(PrivateBytes()) - static_cast<long long>(privateBefore);
    figures.heapGrowth =
        static_cast<long long>(HeapBytesInUse()) - static_cast<long long>(heapBefore);
    // %+lld prints the sign, so growth reads +123 and shrinkage -123.
    std::printf("%s x%d: GDI objects %d -> %d, private bytes %+lld, heap bytes %+lld\n", name,
                rounds, figures.gdiBefore, figures.gdiAfter, figures.privateGrowth,
                figures.heapGrowth);
    return figures;
}
