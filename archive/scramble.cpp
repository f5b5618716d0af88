// Scramble and checksum of the payload's entry data; see scramble.h.
// The fast routine sums each 1024-byte block with SSE2 where the processor has
// it and flips the block's eight scrambled bytes while the block is in cache.
#include "archive/scramble.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define ORL_HAVE_X86 1
#endif

namespace {

constexpr size_t kScrambledBytes = 8;  // block offsets 1 to 8

// Sum of (byte XOR 0x80), that is of (signed byte + 128), over a range; the
// bias keeps every term non-negative so that unsigned wide sums serve.
uint64_t SumBiasedPortable(const unsigned char* bytes, size_t length) {
    uint64_t sum = 0;
    for (size_t i = 0; i < length; ++i) {
        sum += bytes[i] ^ 0x80u;
    }
    return sum;
}

#ifdef ORL_HAVE_X86
__attribute__((target("sse2"))) uint64_t SumBiasedSse2(const unsigned char* bytes, size_t length) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i acc0 = zero;
    __m128i acc1 = zero;
    size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16));
        acc0 = _mm_add_epi64(acc0, _mm_sad_epu8(_mm_xor_si128(a, bias), zero));
        acc1 = _mm_add_epi64(acc1, _mm_sad_epu8(_mm_xor_si128(b, bias), zero));
    }
    __m128i acc = _mm_add_epi64(acc0, acc1);
    alignas(16) uint64_t lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
    return lanes[0] + lanes[1] + SumBiasedPortable(bytes + i, length - i);
}

bool ProcessorHasSse2() {
#if defined(__x86_64__)
    return true;
#else
    __builtin_cpu_init();  // may run before libgcc's own constructor
    return __builtin_cpu_supports("sse2");
#endif
}
#endif

using SumFunction = uint64_t (*)(const unsigned char*, size_t);

SumFunction ChooseSumFunction() {
#ifdef ORL_HAVE_X86
    if (ProcessorHasSse2()) {
        return SumBiasedSse2;
    }
#endif
    return SumBiasedPortable;
}

const SumFunction kSumBiased = ChooseSumFunction();

int32_t UnbiasedSum(uint64_t biasedSum, size_t length) {
    // Wraps like the signed 32-bit sum of the format.
    return static_cast<int32_t>(
        static_cast<uint32_t>(biasedSum - static_cast<uint64_t>(length) * 128u));
}

}  // namespace

int32_t DescrambleAndSum(unsigned char* buffer, size_t length) {
    uint64_t biasedSum = 0;
    for (size_t start = 0; start < length; start += kScrambleBlockSize) {
        const size_t blockLength =
            length - start < kScrambleBlockSize ? length - start : kScrambleBlockSize;
        unsigned char* block = buffer + start;
        biasedSum += kSumBiased(block, blockLength);
        for (size_t k = 1; k <= kScrambledBytes && k < blockLength; ++k) {
            block[k] ^= static_cast<unsigned char>(k);
        }
    }
    return UnbiasedSum(biasedSum, length);
}

int32_t DescrambleAndSumReference(unsigned char* buffer, size_t length) {
    int32_t sum = 0;
    bool active = false;
    int run = 0;
    for (size_t j = 0; j < length; ++j) {
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                                   static_cast<uint32_t>(static_cast<signed char>(buffer[j])));
        if (!active) {
            run = 0;
            if (j % kScrambleBlockSize == 0) {
                active = true;
            }
        } else if (run >= 8) {
            active = false;
        } else {
            buffer[j] ^= static_cast<unsigned char>(j & 0xFF);
            run += 1;
        }
    }
    return sum;
}
