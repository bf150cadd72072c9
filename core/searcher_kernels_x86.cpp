// The vector kernels. This file is built with the compiler's default flags for x86-64, so that
// the program runs on any x86-64 processor: SSE2 is part of x86-64, and the AVX2 kernel alone is
// built for AVX2 (the target attribute), to be called only where kernelRunsHere says it runs.
//
// Each kernel is a leaf function: it calls nothing while vector values are live. On 64-bit
// Windows the stack is only 16-byte aligned, and a 32-byte register saved across a call there
// would need an alignment that the compiler cannot always give it.

#include "core/searcher_kernels.h"

#if defined(TRELVO_X86_KERNELS)

#include <cpuid.h>
#include <immintrin.h>

namespace trelvo::kernels {

namespace {

// Bit i: both bytes in place for start position at + i, for the 64 positions from `at` on.
inline std::uint64_t pairMaskSse2(const char* rareAt, const char* otherAt, std::size_t at,
                                  __m128i rare, __m128i other) {
    std::uint64_t mask = 0;
    for (std::size_t lane = 0; lane < 64; lane += 16) {
        const __m128i rareHits = _mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(rareAt + at + lane)), rare);
        const __m128i otherHits = _mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(otherAt + at + lane)), other);
        const auto bits =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(rareHits, otherHits)));
        mask |= std::uint64_t{bits} << lane;
    }
    return mask;
}

__attribute__((target("avx2"), always_inline)) inline std::uint64_t pairMaskAvx2(
    const char* rareAt, const char* otherAt, std::size_t at, __m256i rare, __m256i other) {
    std::uint64_t mask = 0;
    for (std::size_t lane = 0; lane < 64; lane += 32) {
        const __m256i rareHits = _mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rareAt + at + lane)), rare);
        const __m256i otherHits = _mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(otherAt + at + lane)), other);
        const auto bits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(rareHits, otherHits)));
        mask |= std::uint64_t{bits} << lane;
    }
    return mask;
}

}  // namespace

// Three questions to the processor. The compiler's own check (__builtin_cpu_supports) pulls in
// a start-up routine that asks it about a dozen times at every start, used or not, each a trip
// to the hypervisor in a virtual machine.
bool processorRunsAvx2() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    constexpr unsigned kOsSavesRegisters = 1u << 27;  // OSXSAVE
    constexpr unsigned kAvx = 1u << 28;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 ||
        (ecx & (kOsSavesRegisters | kAvx)) != (kOsSavesRegisters | kAvx)) {
        return false;
    }
    // The system must save the wide registers (XMM and YMM state) at a switch of tasks.
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    if ((low & 0x6u) != 0x6u) {
        return false;
    }
    constexpr unsigned kAvx2 = 1u << 5;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & kAvx2) != 0;
}

// Every group is written and the count advanced only past one with candidates, so the loop has
// no branch that depends on the text. The last, partial group is the final 64 positions of the
// text shifted down, so that no position before it is looked at twice.
std::size_t collectSse2(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                        CandidateGroup* groups) {
    if (end < kGroupWidth) {
        return collectByByte(pair, data, from, end, groups);
    }
    const char* rareAt = data + pair.rareIndex;
    const char* otherAt = data + pair.otherIndex;
    const __m128i rare = _mm_set1_epi8(pair.rare);
    const __m128i other = _mm_set1_epi8(pair.other);
    std::size_t count = 0;
    std::size_t at = from;
    for (; at + kGroupWidth <= end; at += kGroupWidth) {
        const std::uint64_t mask = pairMaskSse2(rareAt, otherAt, at, rare, other);
        groups[count] = {at, mask};
        count += mask != 0 ? 1 : 0;
    }
    if (at < end) {
        const std::size_t last = end - kGroupWidth;
        const std::uint64_t mask = pairMaskSse2(rareAt, otherAt, last, rare, other) >> (at - last);
        groups[count] = {at, mask};
        count += mask != 0 ? 1 : 0;
    }
    return count;
}

__attribute__((target("avx2"))) std::size_t collectAvx2(const BytePair& pair, const char* data,
                                                        std::size_t from, std::size_t end,
                                                        CandidateGroup* groups) {
    if (end < kGroupWidth) {
        return collectByByte(pair, data, from, end, groups);
    }
    const char* rareAt = data + pair.rareIndex;
    const char* otherAt = data + pair.otherIndex;
    const __m256i rare = _mm256_set1_epi8(pair.rare);
    const __m256i other = _mm256_set1_epi8(pair.other);
    std::size_t count = 0;
    std::size_t at = from;
    for (; at + kGroupWidth <= end; at += kGroupWidth) {
        const std::uint64_t mask = pairMaskAvx2(rareAt, otherAt, at, rare, other);
        groups[count] = {at, mask};
        count += mask != 0 ? 1 : 0;
    }
    if (at < end) {
        const std::size_t last = end - kGroupWidth;
        const std::uint64_t mask = pairMaskAvx2(rareAt, otherAt, last, rare, other) >> (at - last);
        groups[count] = {at, mask};
        count += mask != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace trelvo::kernels

#endif
