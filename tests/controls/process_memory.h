// How much memory the process holds, to show that work repeated many times
// (creating and destroying a control) settles instead of growing.
#pragma once

#include <functional>

struct MemoryGrowth {
    // Bytes in use in the process's heaps: every block still held, to the byte.
    long long heapBytes;
    // The process's private memory (PagefileUsage: the commit charge on
    // Windows, anonymous resident memory under Wine, which answers 0 for
    // PrivateUsage). Coarse, but it also sees what Wine's GDI and window
    // code allocate outside the heaps, such as a device context never deleted.
    long long privateBytes;
};

// Runs the cycle warmUp times, then count times, and gives what the process
// gained over the counted cycles.
MemoryGrowth MemoryGrowthOver(const std::function<void()>& cycle, int count, int warmUp = 50);
