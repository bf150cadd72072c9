#pragma once

#include <cstddef>
#include <cstdint>

#include "core/searcher_check.h"

// The vector kernels need x86-64 and a compiler that can build one function for AVX2 while the
// rest of the program stays runnable on any x86-64 processor (GCC and Clang, mingw-w64 included).
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
#define TRELVO_X86_KERNELS 1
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
};

const char* kernelName(SearchKernel kernel);
bool kernelRunsHere(SearchKernel kernel);
// Avx2 where it runs, else Sse2 on x86-64, else Portable.
SearchKernel fastestKernel();

// The two needle bytes a kernel looks for and where they lie in the needle. For a needle of one
// byte both are that byte.
struct BytePair {
    std::size_t rareIndex = 0;
    char rare = 0;
    std::size_t otherIndex = 0;
    char other = 0;
};

// Start positions at which both bytes of the pair are in place: position base + i for each bit i
// set in mask. A mask of 0 means none up to the end that was asked about. The next call goes on at
// `next`: every position before it has been looked at.
struct Candidates {
    std::size_t base = 0;
    std::uint64_t mask = 0;
    std::size_t next = 0;
};

// Looks at the start positions from, from + 1, ..., end - 1 and returns the first group of them
// that holds candidates (all of them before `end`, none before `from`). The caller makes sure that
// data[p + rareIndex] and data[p + otherIndex] can be read for every p < end.
using CandidateFinder = Candidates (*)(const BytePair& pair, const char* data, std::size_t from,
                                       std::size_t end);

// The kernel's finder; the kernel must run here.
CandidateFinder candidateFinder(SearchKernel kernel);

// A needle of 1 to kShortNeedleLimit bytes and its pair.
struct ShortNeedle {
    const char* bytes = nullptr;
    std::size_t length = 0;
    BytePair pair;
};

// The whole search in front of the linear scan for a short needle over data[0, size), size at
// least the needle's length: the kernel's loop with the confirmation inside it, so that an
// occurrence costs no more than the one call that finds it.
using ShortSearch = PairSearchResult (*)(const ShortNeedle& needle, const char* data,
                                         std::size_t size);

// The kernel's short search; the kernel must run here.
ShortSearch shortSearch(SearchKernel kernel);

namespace kernels {
Candidates findPortable(const BytePair& pair, const char* data, std::size_t from, std::size_t end);
PairSearchResult searchShortPortable(const ShortNeedle& needle, const char* data, std::size_t size);
#if defined(TRELVO_X86_KERNELS)
Candidates findSse2(const BytePair& pair, const char* data, std::size_t from, std::size_t end);
Candidates findAvx2(const BytePair& pair, const char* data, std::size_t from, std::size_t end);
PairSearchResult searchShortSse2(const ShortNeedle& needle, const char* data, std::size_t size);
PairSearchResult searchShortAvx2(const ShortNeedle& needle, const char* data, std::size_t size);
#endif
}  // namespace kernels

}  // namespace trelvo
