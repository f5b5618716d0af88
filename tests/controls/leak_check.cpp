// Counting what a process holds; see leak_check.h.
#include "tests/controls/leak_check.h"

#include <windows.h>

#include <psapi.h>

namespace {

// The fallback asks indices 1 to 0xFFFF, each passed as a handle whose upper bits are zero; index
// 0 is skipped as the null handle.
constexpr unsigned kHandleIndices = 0x10000;
constexpr DWORD kMaxHeaps = 64;

}  // namespace

int LiveGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0) {
        return static_cast<int>(reported);
    }
    int live = 0;
    for (unsigned index = 1; index < kHandleIndices; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(index))) != 0) {
            ++live;
        }
    }
    return live;
}

size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof(counters));
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

size_t HeapBytesInUse() {
    HANDLE heaps[kMaxHeaps];
    const DWORD count = GetProcessHeaps(kMaxHeaps, heaps);
    size_t used = 0;
    for (DWORD i = 0; i < count && i < kMaxHeaps; ++i) {
        // A heap that cannot be locked is left out of the sum rather than walked while other
        // threads may change it.
        if (!HeapLock(heaps[i])) {
            continue;
        }
        // A zeroed entry, with lpData null, makes HeapWalk start at the heap's first entry.
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            // Only allocated blocks count: free blocks and region entries are skipped, and cbData
            // is the block's data size.
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                used += entry.cbData;
            }
        }
        HeapUnlock(heaps[i]);
    }
    return used;
}
