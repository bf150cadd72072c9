// The NEON kernel for AArch64. Advanced SIMD is part of every AArch64 processor, so this kernel
// needs no run-time check and is built with the compiler's default flags.
//
// NEON has no instruction that gathers one bit per byte lane, as SSE2's movemask does. Each
// compare result (0xFF or 0x00 per lane) is masked with the lane's power of two within its eight
// lanes, and pairwise additions fold four 16-lane results into the 64-bit mask: bit i stands for
// start position at + i, as in the other kernels.

#include "core/searcher_kernels.h"

#if defined(TRELVO_NEON_KERNELS)

#include <arm_neon.h>

namespace trelvo::kernels {

namespace {

// 0xFF in every lane where both bytes are in place for the 16 positions from `at` on.
inline uint8x16_t pairHitsNeon(const char* rareAt, const char* otherAt, std::size_t at,
                               uint8x16_t rare, uint8x16_t other) {
    const uint8x16_t rareHits =
        vceqq_u8(vld1q_u8(reinterpret_cast<const std::uint8_t*>(rareAt + at)), rare);
    const uint8x16_t otherHits =
        vceqq_u8(vld1q_u8(reinterpret_cast<const std::uint8_t*>(otherAt + at)), other);
    return vandq_u8(rareHits, otherHits);
}

// Bit i: both bytes in place for start position at + i, for the 64 positions from `at` on.
inline std::uint64_t pairMaskNeon(const char* rareAt, const char* otherAt, std::size_t at,
                                  uint8x16_t rare, uint8x16_t other) {
    static constexpr std::uint8_t kLaneBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                   1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t laneBits = vld1q_u8(kLaneBits);
    const uint8x16_t bits0 = vandq_u8(pairHitsNeon(rareAt, otherAt, at, rare, other), laneBits);
    const uint8x16_t bits1 =
        vandq_u8(pairHitsNeon(rareAt, otherAt, at + 16, rare, other), laneBits);
    const uint8x16_t bits2 =
        vandq_u8(pairHitsNeon(rareAt, otherAt, at + 32, rare, other), laneBits);
    const uint8x16_t bits3 =
        vandq_u8(pairHitsNeon(rareAt, otherAt, at + 48, rare, other), laneBits);
    // Each addition sums neighbouring lanes, whose bits do not overlap; after three of them
    // byte k holds the eight bits of positions 8 k to 8 k + 7.
    const uint8x16_t low = vpaddq_u8(bits0, bits1);
    const uint8x16_t high = vpaddq_u8(bits2, bits3);
    const uint8x16_t quarters = vpaddq_u8(low, high);
    const uint8x16_t bytes = vpaddq_u8(quarters, quarters);
    return vgetq_lane_u64(vreinterpretq_u64_u8(bytes), 0);
}

}  // namespace

// Every group is written and the count advanced only past one with candidates, so the loop has
// no branch that depends on the text. The last, partial group is the final 64 positions of the
// text shifted down, so that no position before it is looked at twice.
std::size_t collectNeon(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                        CandidateGroup* groups) {
    if (end < kGroupWidth) {
        return collectByByte(pair, data, from, end, groups);
    }
    const char* rareAt = data + pair.rareIndex;
    const char* otherAt = data + pair.otherIndex;
    const uint8x16_t rare = vdupq_n_u8(static_cast<std::uint8_t>(pair.rare));
    const uint8x16_t other = vdupq_n_u8(static_cast<std::uint8_t>(pair.other));
    std::size_t count = 0;
    std::size_t at = from;
    for (; at + kGroupWidth <= end; at += kGroupWidth) {
        const std::uint64_t mask = pairMaskNeon(rareAt, otherAt, at, rare, other);
        groups[count] = {at, mask};
        count += mask != 0 ? 1 : 0;
    }
    if (at < end) {
        const std::size_t last = end - kGroupWidth;
        const std::uint64_t mask = pairMaskNeon(rareAt, otherAt, last, rare, other) >> (at - last);
        groups[count] = {at, mask};
        count += mask != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace trelvo::kernels

#endif
