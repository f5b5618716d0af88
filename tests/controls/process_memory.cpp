// Process memory; see process_memory.h.
#include "tests/controls/process_memory.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <vector>

namespace {

// HeapBytesInUse adds up the sizes of the busy blocks in every heap of the process.
long long HeapBytesInUse() {
    // The first call only counts the heaps; 8 spare slots cover heaps created before the second
    // call, and the vector is then cut to the count actually filled.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    long long used = 0;
    for (HANDLE heap : heaps) {
        // Each heap is locked so that other threads cannot change it mid-walk; a heap that will
        // not lock is left out of the sum.
        if (!HeapLock(heap)) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                used += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return used;
}

long long PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<long long>(counters.PagefileUsage);
}

}  // namespace

// The warm-up cycles run before the baseline is taken, so that first-use allocations are not
// counted as growth.
MemoryGrowth MemoryGrowthOver(const std::function<void()>& cycle, int count, int warmUp) {
    for (int i = 0; i < warmUp; ++i) {
        cycle();
    }
    const MemoryGrowth before = {HeapBytesInUse(), PrivateBytes()};
    for (int i = 0; i < count; ++i) {
        cycle();
    }
    return {HeapBytesInUse() - before.heapBytes, PrivateBytes() - before.privateBytes};
}
