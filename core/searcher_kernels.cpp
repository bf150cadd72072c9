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
        case SearchKernel::Neon:
            return "NEON";
    }
    return "";
}

bool kernelRunsHere(SearchKernel kernel) {
    switch (kernel) {
        // Each kernel keeps a case of its own, with the reason it runs, under its own condition.
        // NOLINTNEXTLINE(bugprone-branch-clone)
        case SearchKernel::Portable:
            return true;
#if defined(TRELVO_X86_KERNELS)
        case SearchKernel::Sse2:
            return true;  // part of x86-64 itself
        case SearchKernel::Avx2:
            // Asks the processor, and whether the system saves the wide registers: a processor
            // with AVX2 under a system that does not is treated as one without.
            return kernels::processorRunsAvx2();
#endif
#if defined(TRELVO_NEON_KERNELS)
        case SearchKernel::Neon:
            return true;  // part of AArch64 itself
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
    if (kernelRunsHere(SearchKernel::Neon)) {
        return SearchKernel::Neon;
    }
    return SearchKernel::Portable;
}

CandidateCollector candidateCollector(SearchKernel kernel) {
    switch (kernel) {
#if defined(TRELVO_X86_KERNELS)
        case SearchKernel::Sse2:
            return kernels::collectSse2;
        case SearchKernel::Avx2:
            return kernels::collectAvx2;
#endif
#if defined(TRELVO_NEON_KERNELS)
        case SearchKernel::Neon:
            return kernels::collectNeon;
#endif
        default:
            return kernels::collectPortable;
    }
}

namespace kernels {

// The C library's memchr is itself vectorised on most systems; one call per candidate of the
// rare byte, and a look at the other byte, keeps this fast on ordinary text.
std::size_t collectPortable(const BytePair& pair, const char* data, std::size_t from,
                            std::size_t end, CandidateGroup* groups) {
    const char* rareAt = data + pair.rareIndex;
    std::size_t count = 0;
    for (std::size_t next = from; next < end;) {
        const void* hit = std::memchr(rareAt + next, pair.rare, end - next);
        if (hit == nullptr) {
            break;
        }
        const auto position = static_cast<std::size_t>(static_cast<const char*>(hit) - rareAt);
        if (data[position + pair.otherIndex] == pair.other) {
            const std::size_t base = position - (position - from) % kGroupWidth;
            if (count == 0 || groups[count - 1].base != base) {
                groups[count++] = {base, 0};
            }
            groups[count - 1].mask |= std::uint64_t{1} << (position - base);
        }
        next = position + 1;
    }
    return count;
}

std::size_t collectByByte(const BytePair& pair, const char* data, std::size_t from, std::size_t end,
                          CandidateGroup* groups) {
    std::uint64_t mask = 0;
    for (std::size_t position = from; position < end; ++position) {
        if (data[position + pair.rareIndex] == pair.rare &&
            data[position + pair.otherIndex] == pair.other) {
            mask |= std::uint64_t{1} << (position - from);
        }
    }
    groups[0] = {from, mask};
    return mask != 0 ? 1 : 0;
}

}  // namespace kernels

}  // namespace trelvo
