// The scramble of the payload's entry data and its checksum. In each 1024-byte
// block the bytes at block offsets 1 to 8 are XORed with 1 to 8; the checksum is
// the signed-byte sum of the data as stored. The routine is its own inverse.
#pragma once

#include <cstddef>
#include <cstdint>

// Data can be descrambled piece by piece when every piece but the last is a
// whole number of these blocks.
constexpr size_t kScrambleBlockSize = 1024;

// Gives the checksum of the bytes as they are in the buffer, then flips them
// in place (descrambles stored data, or scrambles plain data).
int32_t DescrambleAndSum(unsigned char* buffer, size_t length);

// The same result, one byte at a time as the format describes it; kept as the
// reference the fast routine is checked and measured against.
int32_t DescrambleAndSumReference(unsigned char* buffer, size_t length);
