// What a leak check compares before and after many rounds of a control's
// life: the GDI objects the process holds, its private bytes and the bytes
// its heaps hand out.
#pragma once

#include <cstddef>

// The number of live GDI objects of the process. GetGuiResources answers 0
// under Wine, so when it does, every handle index is asked (GetObjectType
// takes a handle without its generation word as any generation's).
int LiveGdiObjects();
// PROCESS_MEMORY_COUNTERS_EX.PrivateUsage, or the page-file usage where that
// reads 0 (Wine), which counts the same committed private pages.
size_t PrivateBytes();
// The bytes of every busy block of every heap of the process: finer than
// whole pages.
size_t HeapBytesInUse();

struct LeakFigures {
    int gdiBefore;
    int gdiAfter;
    long long privateGrowth;  // bytes
    long long heapGrowth;     // bytes
};
// Runs a few rounds to fill the caches a first use fills, then counts around
// `rounds` more; prints the figures under the name.
template <typename Round>
LeakFigures MeasureLeaks(const char* name, int rounds, Round round);

#include "tests/controls/leak_check_impl.h"
