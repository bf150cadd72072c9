#pragma once

#include <cstddef>
#include <cstdint>

// The vector kernels need x86-64 and a compiler that can build one function for AVX2 while the
// rest of the program stays runnable on any x86-64 processor (GCC and Clang, mingw-w64 included).
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
#define TRELVO_X86_KERNELS 1
#endif
// Advanced SIMD is part of every AArch64 processor.
#if defined(__aarch64__) && defined(__ARM_NEON)
#define TRELVO_NEON_KERNELS 1
#endif

namespace trelvo {

// The loops that look for where an occurrence of the needle may start. Each one looks for two
// bytes of the needle at once, at their distance in the needle; the searcher confirms what they
// report. All kernels report the same positions; they differ only in how many they test at a
// time.
enum class SearchKernel {
    Portable,  // memchr on one byte, then a test of the other: standard C++ on every processor
    Sse2,      // 16 positions per compare; every x86-64 processor has SSE2
    Avx2,      // 32 positions per compare, where the processor and the system support AVX2
    Neon,      // 16 positions per compare; every AArch64 processor has Advanced SIMD
};

const char* kernelName(SearchKernel kernel);
bool kernelRunsHere(SearchKernel kernel);
// Avx2 where it runs, else Sse2 on x86-64, Neon on AArch64, else Portable.
SearchKernel fastestKernel();

// The two needle bytes a kernel looks for and where they lie in the needle. For a needle of one
// byte both are that byte.
struct BytePair {
    std::size_t rareIndex = 0;
    char rare = 0;
    std::size_t otherIndex = 0;
    char other = 0;
};

// Start positions at which both bytes of the pair are in place: base + i for each bit i of mask.
struct CandidateGroup {
    std::size_t base = 0;
    std::uint64_t mask = 0;
};

// A kernel looks at up to this many start positions per call.
inline constexpr std::size_t kCollectSpan = 4096;
inline constexpr std::size_t kGroupWidth = 64;
inline constexpr std::size_t kMostGroups = kCollectSpan / kGroupWidth;

// Looks at the start positions from, from + 1, ..., end - 1 (end - from at most kCollectSpan)
// and writes the groups that hold candidates to `groups`, in order and without an empty one;
// returns how many. Group i holds positions of [from + 64 i, from + 64 (i + 1)) only, so there
// are at most kMostGroups. The caller makes sure that data[p + rareIndex] and
// data[p + otherIndex] can be read for every p < end.
//
// The vector kernels look at every group without stopping at the first hit: a branch that is
// taken at every occurrence would cost more than the compares.
using CandidateCollector = std::size_t (*)(const BytePair& pair, const char* data, std::size_t from,
                                           std::size_t end, CandidateGroup* groups);

// The kernel's collector; the kernel must run here.
CandidateCollector candidateCollector(SearchKernel kernel);

namespace kernels {
std::size_t collectPortable(const BytePair& pair, const char* data, std::size_t from,
                            std::size_t end, CandidateGroup* groups);
// For the vector kernels, a text with fewer than 64 start positions in all: one group, byte by
// byte.
std::size_t collectByByte(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                          CandidateGroup* groups);
#if defined(TRELVO_X86_KERNELS)
// Whether the processor has AVX2 and the system saves its registers.
bool processorRunsAvx2();
std::size_t collectSse2(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                        CandidateGroup* groups);
std::size_t collectAvx2(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                        CandidateGroup* groups);
#endif
#if defined(TRELVO_NEON_KERNELS)
std::size_t collectNeon(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                        CandidateGroup* groups);
#endif
}  // namespace kernels

}  // namespace trelvo
