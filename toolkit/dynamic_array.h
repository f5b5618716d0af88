// Growable array of fixed-size records in one heap block, grown by whole 8 KiB
// steps (by at least half its size each time), with 1-based access. Used for the installed-file
// list, the plug-in registry list and the toolkit controls' item lists.
#pragma once

#include <cstdint>

struct DynamicArray {
    unsigned char* block;  // null before create or after a failed first allocation
    uint32_t count;
    uint32_t capacity;  // bytes, as the array counts it
    uint32_t elementSize;
    uint32_t used;    // count * elementSize
    uint32_t free;    // capacity - used
    uint32_t cursor;  // 1-based index of the record last fetched
    uint32_t last;    // 1-based index of the record last appended
};

constexpr uint32_t kArrayGrowthStep = 8192;

// 1 when the first block was obtained, else 0 (the array then accepts nothing).
int ArrayCreate(DynamicArray* array, uint32_t elementSize);
// Empties the array but keeps its block; 1 when there is a block.
int ArrayReset(DynamicArray* array);
void ArrayDestroy(DynamicArray* array);
// Copies one record in; gives the stored copy, or null. A failed growth leaves
// the array and its records as they were.
void* ArrayAppend(DynamicArray* array, const void* record);
// Record k (1-based), or null when k is 0 or above the count.
void* ArrayGet(DynamicArray* array, uint32_t index);
// Removes record k (1-based); the records after it move down one place and
// keep their order. The block keeps its size. 0 when k is 0 or above the count.
int ArrayRemove(DynamicArray* array, uint32_t index);
uint32_t ArrayCount(const DynamicArray* array);
