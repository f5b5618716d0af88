/*
 * Checks a growable array of fixed-size records, kept back to back in one block and addressed by
 * 1-based index. ArrayCreate fixes the record size and reserves one 8192-byte step. ArrayAppend
 * copies records in and grows the block in whole steps, ArrayGet, ArrayRemove and ArrayReset read
 * and reshape the array, and ArrayDestroy frees it. The tests read the fields capacity, used,
 * free, last and cursor directly, so they also pin the rule that free is capacity minus used.
 */
#include "toolkit/dynamic_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Three records take 6156 bytes and fit in 8192 bytes; the fourth needs 8208 and forces the first
// growth.
struct Record2052 {
    unsigned char bytes[2052];
};

// Every byte holds the record's number, so the first and last bytes identify the record and show
// that it was copied whole.
Record2052 Filled(unsigned char value) {
    Record2052 r;
    std::memset(r.bytes, value, sizeof(r.bytes));
    return r;
}

// Index 0, and any index past the count, gives nullptr. After ArrayDestroy the block is null and
// the count is 0.
TEST(DynamicArray, NewArrayIsEmptyWithOneStep) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, 16));
    EXPECT_EQ(0u, ArrayCount(&a));
    EXPECT_EQ(nullptr, ArrayGet(&a, 1));
    EXPECT_EQ(nullptr, ArrayGet(&a, 0));
    EXPECT_EQ(8192u, a.capacity);
    EXPECT_EQ(8192u, a.free);
    ArrayDestroy(&a);
    EXPECT_EQ(nullptr, a.block);
    EXPECT_EQ(0u, ArrayCount(&a));
}

TEST(DynamicArray, GrowsOnceAtTheFourthRecordOf2052Bytes) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, sizeof(Record2052)));
    std::vector<uint32_t> capacities;
    for (unsigned char i = 1; i <= 5; ++i) {
        Record2052 r = Filled(i);
        ASSERT_NE(nullptr, ArrayAppend(&a, &r));
        capacities.push_back(a.capacity);
        EXPECT_EQ(i, a.last);
        EXPECT_EQ(a.capacity - a.used, a.free);
    }
    EXPECT_EQ((std::vector<uint32_t>{8192, 8192, 8192, 16384, 16384}), capacities);
    // Records stay back to back, in append order, across the growth.
    for (uint32_t k = 1; k <= 5; ++k) {
        auto* r = static_cast<Record2052*>(ArrayGet(&a, k));
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(k, r->bytes[0]);
        EXPECT_EQ(k, r->bytes[2051]);
        EXPECT_EQ(a.block + (k - 1) * sizeof(Record2052), r->bytes);
        // ArrayGet leaves cursor at the index it last returned.
        EXPECT_EQ(k, a.cursor);
    }
    EXPECT_EQ(nullptr, ArrayGet(&a, 6));
    ArrayDestroy(&a);
}

// 10000 bytes exceed one step. The expected 24576 is the first 8192 plus two more whole steps,
// since 16384 is the least multiple of 8192 that covers the record.
TEST(DynamicArray, OneLargeRecordGrowsByEnoughWholeSteps) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, 10000));
    std::vector<unsigned char> big(10000, 0x5A);
    ASSERT_NE(nullptr, ArrayAppend(&a, big.data()));
    EXPECT_EQ(24576u, a.capacity);
    EXPECT_EQ(24576u - 10000u, a.free);
    ArrayDestroy(&a);
}

// An installation of a few thousand files must not copy its list over and
// over: the block grows by at least half its size each time.
TEST(DynamicArray, LongListsGrowGeometrically) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, sizeof(Record2052)));
    int growths = 0;
    // 5000 records come to about 10 MB. Growing by at least half each time reaches that in under
    // 20 growths, where growing one step at a time would take over a thousand.
    for (int i = 0; i < 5000; ++i) {
        const uint32_t before = a.capacity;
        Record2052 r = Filled(static_cast<unsigned char>(i));
        ASSERT_NE(nullptr, ArrayAppend(&a, &r));
        if (a.capacity != before) {
            ++growths;
            EXPECT_EQ(0u, a.capacity % 8192) << "whole 8 KiB steps";
            EXPECT_GE(a.capacity, before + before / 2);
        }
    }
    EXPECT_LE(growths, 20);
    // Record i holds i cast to a byte, so index 5000 holds 4999 cast to a byte.
    EXPECT_EQ(static_cast<unsigned char>(4999), static_cast<Record2052*>(ArrayGet(&a, 5000))->bytes[0]);
    EXPECT_EQ(0, static_cast<Record2052*>(ArrayGet(&a, 1))->bytes[0]);
    ArrayDestroy(&a);
}

TEST(DynamicArray, ResetKeepsTheBlockAndRestartsAtItsStart) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, sizeof(Record2052)));
    for (unsigned char i = 1; i <= 5; ++i) {
        Record2052 r = Filled(i);
        ArrayAppend(&a, &r);
    }
    unsigned char* block = a.block;
    EXPECT_EQ(1, ArrayReset(&a));
    EXPECT_EQ(0u, ArrayCount(&a));
    EXPECT_EQ(8192u, a.capacity);
    Record2052 r = Filled(9);
    // After a reset, the first append lands at the start of the same block.
    EXPECT_EQ(static_cast<void*>(block), ArrayAppend(&a, &r));
    EXPECT_EQ(block, a.block);
    EXPECT_EQ(1u, ArrayCount(&a));
    ArrayDestroy(&a);
}

TEST(DynamicArray, RemovingARecordClosesTheGapInOrder) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, sizeof(int)));
    for (int i = 1; i <= 5; ++i) {
        ArrayAppend(&a, &i);
    }
    EXPECT_EQ(0, ArrayRemove(&a, 0));
    EXPECT_EQ(0, ArrayRemove(&a, 6));
    // Removing index 2 from 1..5 leaves 1, 3, 4, 5; index 4 is then the 5, which leaves 1, 3, 4.
    EXPECT_EQ(1, ArrayRemove(&a, 2));  // from the middle
    EXPECT_EQ(1, ArrayRemove(&a, 4));  // the last one
    std::vector<int> left;
    for (uint32_t k = 1; k <= ArrayCount(&a); ++k) {
        left.push_back(*static_cast<int*>(ArrayGet(&a, k)));
    }
    EXPECT_EQ((std::vector<int>{1, 3, 4}), left);
    EXPECT_EQ(3 * sizeof(int), a.used);
    EXPECT_EQ(a.capacity - a.used, a.free);
    int six = 6;
    // The next append goes straight after the three remaining records.
    EXPECT_EQ(static_cast<void*>(a.block + 3 * sizeof(int)), ArrayAppend(&a, &six));
    ArrayDestroy(&a);
}

TEST(DynamicArray, WithoutABlockNothingIsAccepted) {
    // A zero-initialised array has no block: reset returns 0, and append returns nullptr even once
    // a record size is set.
    DynamicArray a = {};
    EXPECT_EQ(0, ArrayReset(&a));
    int value = 7;
    a.elementSize = sizeof(value);
    EXPECT_EQ(nullptr, ArrayAppend(&a, &value));
    EXPECT_EQ(0u, ArrayCount(&a));
    EXPECT_EQ(nullptr, ArrayGet(&a, 1));
}

TEST(DynamicArray, GrowthBeyond32BitsFailsAndKeepsTheRecords) {
    DynamicArray a;
    ASSERT_EQ(1, ArrayCreate(&a, 4));
    int value = 42;
    ASSERT_NE(nullptr, ArrayAppend(&a, &value));
    // Pretend the block is nearly 4 GiB long: the next growth cannot be counted.
    a.capacity = 0xFFFFF000u;
    a.used = a.capacity;
    a.free = 0;
    EXPECT_EQ(nullptr, ArrayAppend(&a, &value));
    EXPECT_EQ(1u, ArrayCount(&a));
    EXPECT_EQ(42, *static_cast<int*>(ArrayGet(&a, 1)));
    ArrayDestroy(&a);
}

}  // namespace
