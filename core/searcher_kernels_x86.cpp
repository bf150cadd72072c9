// The vector kernels. This file is built with the compiler's default flags for x86-64, so that
// the program runs on any x86-64 processor: SSE2 is part of x86-64, and the AVX2 kernel alone is
// built for AVX2 (the target attribute), to be called only where kernelRunsHere says it runs.
//
// Each kernel is a leaf function: it calls nothing while vector values are live. On 64-bit
// Windows the stack is only 16-byte aligned, and a 32-byte register saved across a call there
// would need an alignment that the compiler cannot always give it.

#include "core/searcher_kernels.h"

#if defined(TRELVO_X86_KERNELS)

#include <immintrin.h>

namespace trelvo::kernels {

namespace {

// For the few start positions of a buffer shorter than one vector. Kept out of line, so that
// the vector loops need fewer registers.
__attribute__((noinline)) Candidates findByByte(const BytePair& pair, const char* data,
                                                std::size_t from, std::size_t end) {
    std::uint64_t mask = 0;
    for (std::size_t position = from; position < end; ++position) {
        if (data[position + pair.rareIndex] == pair.rare &&
            data[position + pair.otherIndex] == pair.other) {
            mask |= std::uint64_t{1} << (position - from);
        }
    }
    return {from, mask, end};
}

// Bit i: both bytes in place for the start position i after the two pointers.
inline std::uint32_t pairMask16(const char* rareAt, const char* otherAt, __m128i rare,
                                __m128i other) {
    const __m128i rareHits =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rareAt)), rare);
    const __m128i otherHits =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(otherAt)), other);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(rareHits, otherHits)));
}

__attribute__((target("avx2"), always_inline)) inline std::uint32_t pairMask32(const char* rareAt,
                                                                               const char* otherAt,
                                                                               __m256i rare,
                                                                               __m256i other) {
    const __m256i rareHits =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(rareAt)), rare);
    const __m256i otherHits =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(otherAt)), other);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(rareHits, otherHits)));
}

// Keeps the bits of positions at or after `from` in a group that starts at `base`.
std::uint32_t fromOn(std::uint32_t mask, std::size_t base, std::size_t from) {
    return mask & (~std::uint32_t{0} << (from - base));
}

// Two vectors per round; the last, partial round looks at the final 16 positions again, masked
// so that none is reported twice. Needs end >= 16.
inline Candidates candidatesSse2(const BytePair& pair, const char* data, std::size_t from,
                                 std::size_t end) {
    constexpr std::size_t kWidth = 16;
    const char* rareAt = data + pair.rareIndex;
    const char* otherAt = data + pair.otherIndex;
    const __m128i rare = _mm_set1_epi8(pair.rare);
    const __m128i other = _mm_set1_epi8(pair.other);
    std::size_t at = from;
    for (; at + 2 * kWidth <= end; at += 2 * kWidth) {
        const std::uint32_t low = pairMask16(rareAt + at, otherAt + at, rare, other);
        const std::uint32_t high =
            pairMask16(rareAt + at + kWidth, otherAt + at + kWidth, rare, other);
        if ((low | high) != 0) {
            return {at, low | (std::uint64_t{high} << kWidth), at + 2 * kWidth};
        }
    }
    if (at + kWidth <= end) {
        const std::uint32_t mask = pairMask16(rareAt + at, otherAt + at, rare, other);
        if (mask != 0) {
            return {at, mask, at + kWidth};
        }
        at += kWidth;
    }
    if (at < end) {
        const std::size_t base = end - kWidth;
        const std::uint32_t mask = pairMask16(rareAt + base, otherAt + base, rare, other);
        return {base, fromOn(mask, base, at), end};
    }
    return {end, 0, end};
}

// As candidatesSse2, 32 positions per vector. Needs end >= 32.
__attribute__((target("avx2"), always_inline)) inline Candidates candidatesAvx2(
    const BytePair& pair, const char* data, std::size_t from, std::size_t end) {
    constexpr std::size_t kWidth = 32;
    const char* rareAt = data + pair.rareIndex;
    const char* otherAt = data + pair.otherIndex;
    const __m256i rare = _mm256_set1_epi8(pair.rare);
    const __m256i other = _mm256_set1_epi8(pair.other);
    std::size_t at = from;
    for (; at + 2 * kWidth <= end; at += 2 * kWidth) {
        const std::uint32_t low = pairMask32(rareAt + at, otherAt + at, rare, other);
        const std::uint32_t high =
            pairMask32(rareAt + at + kWidth, otherAt + at + kWidth, rare, other);
        if ((low | high) != 0) {
            return {at, low | (std::uint64_t{high} << kWidth), at + 2 * kWidth};
        }
    }
    if (at + kWidth <= end) {
        const std::uint32_t mask = pairMask32(rareAt + at, otherAt + at, rare, other);
        if (mask != 0) {
            return {at, mask, at + kWidth};
        }
        at += kWidth;
    }
    if (at < end) {
        const std::size_t base = end - kWidth;
        const std::uint32_t mask = pairMask32(rareAt + base, otherAt + base, rare, other);
        return {base, fromOn(mask, base, at), end};
    }
    return {end, 0, end};
}

}  // namespace

Candidates findSse2(const BytePair& pair, const char* data, std::size_t from, std::size_t end) {
    return end < 16 ? findByByte(pair, data, from, end) : candidatesSse2(pair, data, from, end);
}

__attribute__((target("avx2"))) Candidates findAvx2(const BytePair& pair, const char* data,
                                                    std::size_t from, std::size_t end) {
    return end < 32 ? findByByte(pair, data, from, end) : candidatesAvx2(pair, data, from, end);
}

// The same loop as searchShortPortable, with the kernel inlined: nothing in it is a call. A text
// with fewer start positions than one vector has goes to the portable kernel.
PairSearchResult searchShortSse2(const ShortNeedle& needle, const char* data, std::size_t size) {
    const std::size_t end = size - needle.length + 1;
    if (end < 16) {
        return searchShortPortable(needle, data, size);
    }
    CandidateCheck check(needle.bytes, needle.length, data);
    PairSearchResult result;
    for (std::size_t from = 0; from < end;) {
        const Candidates found = candidatesSse2(needle.pair, data, from, end);
        if (check.decides<true>(found.mask, found.base, result)) {
            return result;
        }
        from = found.next;
    }
    return {kNoOccurrence, false};
}

__attribute__((target("avx2"))) PairSearchResult searchShortAvx2(const ShortNeedle& needle,
                                                                 const char* data,
                                                                 std::size_t size) {
    const std::size_t end = size - needle.length + 1;
    if (end < 32) {
        return searchShortPortable(needle, data, size);
    }
    CandidateCheck check(needle.bytes, needle.length, data);
    PairSearchResult result;
    for (std::size_t from = 0; from < end;) {
        const Candidates found = candidatesAvx2(needle.pair, data, from, end);
        if (check.decides<true>(found.mask, found.base, result)) {
            return result;
        }
        from = found.next;
    }
    return {kNoOccurrence, false};
}

}  // namespace trelvo::kernels

#endif
