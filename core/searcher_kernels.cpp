#include "core/searcher_kernels.h"

#include <cstring>

namespace trelvo {

const char* kernelName(SearchKernel kernel) {
    switch (kernel) {
        case SearchKernel::Portable:
            return "portable";
        case SearchKernel::Sse2:
            return "SSE2";
        case SearchKernel::Avx2:
            return "AVX2";
    }
    return "";
}

bool kernelRunsHere(SearchKernel kernel) {
    switch (kernel) {
        case SearchKernel::Portable:
            return true;
#if defined(TRELVO_X86_KERNELS)
        case SearchKernel::Sse2:
            return true;  // part of x86-64 itself
        case SearchKernel::Avx2:
            // Asks the processor, and whether the system saves the wide registers: a processor
            // with AVX2 under a system that does not is treated as one without.
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2") != 0;
#endif
        default:
            return false;
    }
}

SearchKernel fastestKernel() {
    if (kernelRunsHere(SearchKernel::Avx2)) {
        return SearchKernel::Avx2;
    }
    if (kernelRunsHere(SearchKernel::Sse2)) {
        return SearchKernel::Sse2;
    }
    return SearchKernel::Portable;
}

CandidateFinder candidateFinder(SearchKernel kernel) {
    switch (kernel) {
#if defined(TRELVO_X86_KERNELS)
        case SearchKernel::Sse2:
            return kernels::findSse2;
        case SearchKernel::Avx2:
            return kernels::findAvx2;
#endif
        default:
            return kernels::findPortable;
    }
}

ShortSearch shortSearch(SearchKernel kernel) {
    switch (kernel) {
#if defined(TRELVO_X86_KERNELS)
        case SearchKernel::Sse2:
            return kernels::searchShortSse2;
        case SearchKernel::Avx2:
            return kernels::searchShortAvx2;
#endif
        default:
            return kernels::searchShortPortable;
    }
}

namespace kernels {

// The C library's memchr is itself vectorised on most systems; one call per candidate of the
// rare byte, and a look at the other byte, keeps this fast on ordinary text.
Candidates findPortable(const BytePair& pair, const char* data, std::size_t from, std::size_t end) {
    const char* rareAt = data + pair.rareIndex;
    while (from < end) {
        const void* hit = std::memchr(rareAt + from, pair.rare, end - from);
        if (hit == nullptr) {
            break;
        }
        const auto position = static_cast<std::size_t>(static_cast<const char*>(hit) - rareAt);
        if (data[position + pair.otherIndex] == pair.other) {
            return {position, 1, position + 1};
        }
        from = position + 1;
    }
    return {end, 0, end};
}

PairSearchResult searchShortPortable(const ShortNeedle& needle, const char* data,
                                     std::size_t size) {
    const std::size_t end = size - needle.length + 1;
    CandidateCheck check(needle.bytes, needle.length, data);
    PairSearchResult result;
    for (std::size_t from = 0; from < end;) {
        const Candidates found = findPortable(needle.pair, data, from, end);
        if (check.decides<true>(found.mask, found.base, result)) {
            return result;
        }
        from = found.next;
    }
    return {kNoOccurrence, false};
}

}  // namespace kernels

}  // namespace trelvo
