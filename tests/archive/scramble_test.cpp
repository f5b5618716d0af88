/*
 * Tests DescrambleAndSum, which XORs bytes 1 to 8 of each 1024-byte block with their offset and
 * returns the sum of the bytes as stored, each read as a signed char. Being an XOR with a fixed
 * pattern, the same call also scrambles, so the tests build stored data by applying it to plain
 * data. DescrambleAndSumReference works byte by byte and is the measure the fast routine is held
 * to.
 */
#include "archive/scramble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(DescrambleAndSum, SmallExamples) {
    struct Case {
        std::vector<unsigned char> stored;
        int32_t sum;
        std::vector<unsigned char> plain;
    };
    // Worked case: "abc" sums 97 + 98 + 99 = 294; byte 0 stays, 'b' ^ 1 gives 'c' and 'c' ^ 2
    // gives 'a'. The bytes 0x80 and 0x7F count as -128 and 127, summing to -1, and only the second
    // one is flipped, to 0x7E.
    const Case cases[] = {
        {Bytes("abc"), 294, Bytes("aca")},
        {{0xFF}, -1, {0xFF}},
        {{0x80, 0x7F}, -1, {0x80, 0x7E}},
        {{0x01}, 1, {0x01}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> buffer = c.stored;
        EXPECT_EQ(c.sum, DescrambleAndSum(buffer.data(), buffer.size()));
        EXPECT_EQ(c.plain, buffer);
    }
}

TEST(DescrambleAndSum, FlipsOnlyEightBytesAfterEachBlockStart) {
    // 2053 zero bytes reach 5 bytes into a third block, so the check covers two whole blocks and
    // the start of a third.
    std::vector<unsigned char> buffer(2048 + 5, 0);
    DescrambleAndSum(buffer.data(), buffer.size());
    for (size_t j = 0; j < buffer.size(); ++j) {
        const size_t offset = j % 1024;
        const unsigned char expected = (offset >= 1 && offset <= 8) ? offset : 0;
        ASSERT_EQ(expected, buffer[j]) << "byte " << j;
    }
}

TEST(DescrambleAndSum, OneByteIntoTheSecondBlockIsLeftAsStored) {
    std::vector<unsigned char> buffer(1025, 0x40);
    DescrambleAndSum(buffer.data(), buffer.size());
    // Byte 0 of a block is never flipped.
    EXPECT_EQ(0x40, buffer[0]);
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(0x40 ^ j, buffer[j]);
    }
    EXPECT_EQ(0x40, buffer[9]);
    // Byte 1024 is offset 0 of the second block, so it stays 0x40.
    EXPECT_EQ(0x40, buffer[1024]);
}

TEST(DescrambleAndSum, IsItsOwnInverseAndSumsTheStoredBytes) {
    std::mt19937 random(7);
    std::vector<unsigned char> plain(5000);
    for (auto& b : plain) {
        b = static_cast<unsigned char>(random());
    }
    // Applying the routine to plain data scrambles it, so stored holds what a packer would write.
    std::vector<unsigned char> stored = plain;
    DescrambleAndSum(stored.data(), stored.size());  // scramble, as a packer does
    int32_t storedSum = 0;
    // The sum is taken over the scrambled bytes, the ones the second call receives before it
    // restores them.
    for (unsigned char b : stored) {
        storedSum += static_cast<signed char>(b);
    }
    std::vector<unsigned char> back = stored;
    EXPECT_EQ(storedSum, DescrambleAndSum(back.data(), back.size()));
    EXPECT_EQ(plain, back);
}

TEST(DescrambleAndSum, OneChangedByteFailsTheSumButASwapDoesNot) {
    std::vector<unsigned char> stored = Bytes("some stored data, long enough to swap bytes in");
    std::vector<unsigned char> copy = stored;
    const int32_t sum = DescrambleAndSum(copy.data(), copy.size());

    std::vector<unsigned char> changed = stored;
    changed[20] ^= 0x10;
    EXPECT_NE(sum, DescrambleAndSum(changed.data(), changed.size()));

    std::vector<unsigned char> swapped = stored;
    // Addition ignores order, so the swap keeps the sum; byte 2 is flipped and byte 30 is not, so
    // the descrambled results still differ.
    std::swap(swapped[2], swapped[30]);
    EXPECT_EQ(sum, DescrambleAndSum(swapped.data(), swapped.size()));
    EXPECT_NE(copy, swapped);
}

// The fast routine must agree with the byte-by-byte one at every length and
// alignment, including sums that wrap past 32 bits.
TEST(DescrambleAndSum, MatchesTheReferenceRoutine) {
    std::mt19937 random(11);
    // The lengths sit on either side of 8, 16 and the 1024-byte block edge, and 1031 to 1033
    // straddle the end of the second block's flipped bytes.
    const size_t lengths[] = {1,    2,    8,    9,    15,   16,   17,       31,        33,
                              1023, 1024, 1025, 1031, 1032, 1033, 4096 + 3, 65536 + 17};
    for (size_t length : lengths) {
        // misalign moves the start by 0 to 3 bytes, and both routines get the same start pointer.
        for (size_t misalign = 0; misalign < 4; ++misalign) {
            std::vector<unsigned char> fast(length + misalign);
            for (auto& b : fast) {
                b = static_cast<unsigned char>(random());
            }
            std::vector<unsigned char> reference = fast;
            EXPECT_EQ(DescrambleAndSumReference(reference.data() + misalign, length),
                      DescrambleAndSum(fast.data() + misalign, length))
                << "length " << length << " misalign " << misalign;
            EXPECT_EQ(reference, fast) << "length " << length;
        }
    }
    // 20 Mi bytes of 127 sum to 2,663,383,040, beyond the largest int32 of 2,147,483,647.
    std::vector<unsigned char> large(20u << 20, 0x7F);  // 127 x 20 Mi wraps
    std::vector<unsigned char> reference = large;
    EXPECT_EQ(DescrambleAndSumReference(reference.data(), reference.size()),
              DescrambleAndSum(large.data(), large.size()));
    EXPECT_EQ(reference, large);
}

}  // namespace
