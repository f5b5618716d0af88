// Growable array of fixed-size records; see dynamic_array.h.
#include "toolkit/dynamic_array.h"

#include <cstdlib>
#include <cstring>

int ArrayCreate(DynamicArray* array, uint32_t elementSize) {
    // Every field is cleared first, so a failed malloc leaves block null, and the other functions
    // treat that as an empty array that cannot grow.
    std::memset(array, 0, sizeof(*array));
    array->elementSize = elementSize;
    array->block = static_cast<unsigned char*>(std::malloc(kArrayGrowthStep));
    if (array->block == nullptr) {
        return 0;
    }
    array->capacity = kArrayGrowthStep;
    array->free = kArrayGrowthStep;
    return 1;
}

int ArrayReset(DynamicArray* array) {
    // The block is kept; records are forgotten, not freed or cleared.
    array->count = 0;
    array->used = 0;
    array->cursor = 0;
    array->last = 0;
    array->capacity = kArrayGrowthStep;
    array->free = kArrayGrowthStep;
    return array->block != nullptr ? 1 : 0;
}

void ArrayDestroy(DynamicArray* array) {
    std::free(array->block);
    std::memset(array, 0, sizeof(*array));
}

// Grows the block by whole 8 KiB steps, enough for one more record and at
// least half the current size, so that a long list is copied a bounded number
// of times. 0 leaves the array untouched (the old block stays valid and
// reachable).
static int GrowForOneRecord(DynamicArray* array) {
    // With the 8 KiB step, a 100-byte record at 8192 bytes of capacity needs 1 step for the record
    // and 1 for half, giving 16384. At 65536 bytes, half needs 4 steps, giving 98304. A 20000-byte
    // record needs 20000 / 8192 + 1 = 3 steps.
    const uint64_t stepsForRecord = array->elementSize / kArrayGrowthStep + 1;
    const uint64_t stepsForHalf = (array->capacity / 2 + kArrayGrowthStep - 1) / kArrayGrowthStep;
    const uint64_t steps = stepsForRecord > stepsForHalf ? stepsForRecord : stepsForHalf;
    const uint64_t newCapacity = array->capacity + steps * kArrayGrowthStep;
    // The sum is computed in 64 bits so it cannot wrap; a capacity beyond 32 bits fails instead.
    if (newCapacity > UINT32_MAX) {
        return 0;
    }
    void* grown = std::realloc(array->block, static_cast<size_t>(newCapacity));
    if (grown == nullptr) {
        return 0;
    }
    array->block = static_cast<unsigned char*>(grown);
    array->capacity = static_cast<uint32_t>(newCapacity);
    array->free = array->capacity - array->used;
    return 1;
}

void* ArrayAppend(DynamicArray* array, const void* record) {
    if (array->block == nullptr) {
        return nullptr;
    }
    // The block grows only when the record does not fit in what is free.
    if (array->elementSize > array->free && !GrowForOneRecord(array)) {
        return nullptr;
    }
    // Records are packed, so this offset equals used.
    unsigned char* slot = array->block + static_cast<size_t>(array->count) * array->elementSize;
    std::memcpy(slot, record, array->elementSize);
    array->count += 1;
    array->last = array->count;
    array->used += array->elementSize;
    array->free -= array->elementSize;
    return slot;
}

void* ArrayGet(DynamicArray* array, uint32_t index) {
    // Indices start at 1: 0 and anything above count give null.
    if (index == 0 || index > array->count) {
        return nullptr;
    }
    array->cursor = index;
    return array->block + static_cast<size_t>(index - 1) * array->elementSize;
}

int ArrayRemove(DynamicArray* array, uint32_t index) {
    if (index == 0 || index > array->count) {
        return 0;
    }
    unsigned char* slot = array->block + static_cast<size_t>(index - 1) * array->elementSize;
    const size_t after = static_cast<size_t>(array->count - index) * array->elementSize;
    // memmove because the ranges overlap. Pointers taken earlier to later records now point at the
    // record after.
    std::memmove(slot, slot + array->elementSize, after);
    array->count -= 1;
    array->used -= array->elementSize;
    array->free += array->elementSize;
    array->last = array->count;
    // The cursor is clamped so it never points past the last record.
    if (array->cursor > array->count) {
        array->cursor = array->count;
    }
    return 1;
}

uint32_t ArrayCount(const DynamicArray* array) {
    // An array never created, or whose malloc failed, reports 0 records.
    return array->block != nullptr ? array->count : 0;
}
