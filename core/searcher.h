#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/searcher_kernels.h"

namespace trelvo {

// Finds the occurrences of one fixed byte string. Every byte value counts, NUL included.
//
// Two bytes of the needle that are rare in ordinary text are looked for together, at their
// distance in the needle, 16 or 32 positions at a time with vector compares where the processor
// has them (searcher_kernels.h), and each position where both agree is confirmed: on ordinary
// text that runs at memory speed. A needle that holds its two rarest bytes side by side again
// and again (two letters in turn, say) would meet them nearly everywhere in a text made of the
// same rhythm, so such a needle is looked for by the two neighbouring bytes that it holds least
// often instead, its break in the rhythm. A text made of the needle's own bytes (say "bbb...ba"
// over "bbbb...") can still make the confirmations quadratic, so once their work outgrows a
// constant factor of the bytes passed, the rest of the search runs as a Knuth-Morris-Pratt scan,
// which is linear whatever the text. Every way finds the same occurrences.
class Searcher {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Scans with the fastest kernel this processor runs.
    explicit Searcher(std::string_view needle);
    // Scans with the given kernel, which must run here (kernelRunsHere); the tests compare the
    // kernels with it.
    Searcher(std::string_view needle, SearchKernel kernel);

    std::size_t needleSize() const { return needle_.size(); }
    SearchKernel kernel() const { return kernel_; }

    // Offset of the first occurrence that lies completely inside data[0, size), or npos. An
    // empty needle occurs nowhere. The work is linear in size + needleSize().
    std::size_t find(const char* data, std::size_t size) const;

    // Calls onOccurrence(offset) for each occurrence that lies completely inside data[0, size),
    // leftmost first and none overlapping the one before (what find gives when it is asked again
    // behind each occurrence), until it returns false. Linear in size + needleSize() like find,
    // and without the cost of starting a search anew at every occurrence.
    template <class OnOccurrence>
    void forEach(const char* data, std::size_t size, OnOccurrence&& onOccurrence) const;

    // The same occurrences as forEach, told as runs: onRun(offset, count) stands for `count`
    // occurrences that follow each other without a byte between them, the first at `offset`.
    // A caller that does the same for each occurrence of a run can do it for all at once; a run
    // is at most 64 occurrences long, and only a needle of one byte has runs of more than one.
    template <class OnRun>
    void forEachRun(const char* data, std::size_t size, OnRun&& onRun) const;

  private:
    // Where the confirmations' work passed its bound: the first occurrence from `from` on,
    // found linearly. The caller's callback is not handed over, so that its state can stay in
    // registers while the search runs.
    std::size_t findLinear(const char* data, std::size_t size, std::size_t from) const;

    std::string needle_;
    SearchKernel kernel_;
    // The kernel's pair covers every byte of a needle of one or two bytes: each candidate is an
    // occurrence, and confirming it would only cost time.
    bool pairIsNeedle_;
    CandidateCollector collect_;
    BytePair pair_;
    // border_[i]: length of the longest proper prefix of needle_[0, i] that is also its suffix.
    std::vector<std::size_t> border_;
};

namespace searcher_detail {

// Candidates that fail cost work: each about as much as passing kCandidateCost bytes, each full
// comparison as much as the needle is long. Once the tally passes kWorkFactor times the bytes
// passed (plus a needle's length of slack), the rest of the search is the linear scan. Ordinary
// text stays far below that; occurrences cost nothing, as each one passes the needle's length.
inline constexpr std::size_t kCandidateCost = 16;
inline constexpr std::size_t kWorkFactor = 8;

// Most search texts are short words: compared in two overlapping loads of a fixed size each,
// without a call.
inline bool equalBytes(const char* left, const char* right, std::size_t size) {
    const auto equalEnds = [&](auto word) {
        decltype(word) leftHead;
        decltype(word) rightHead;
        decltype(word) leftTail;
        decltype(word) rightTail;
        std::memcpy(&leftHead, left, sizeof word);
        std::memcpy(&rightHead, right, sizeof word);
        std::memcpy(&leftTail, left + size - sizeof word, sizeof word);
        std::memcpy(&rightTail, right + size - sizeof word, sizeof word);
        return leftHead == rightHead && leftTail == rightTail;
    };
    if (size > 16) {
        return std::memcmp(left, right, size) == 0;
    }
    if (size >= 8) {
        return equalEnds(std::uint64_t{});
    }
    if (size >= 4) {
        return equalEnds(std::uint32_t{});
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (left[i] != right[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace searcher_detail

// The kernel collects the candidates of kCollectSpan start positions at a time; they are
// confirmed in order, those that overlap the occurrence before skipped. Written here, in the
// caller's translation unit, so that the caller's work per occurrence is compiled into the loop
// instead of being called through a pointer for every occurrence, which cost more than the
// confirmation itself where occurrences are dense.
template <class OnRun>
void Searcher::forEachRun(const char* data, std::size_t size, OnRun&& onRun) const {
    using namespace searcher_detail;
    const std::size_t length = needle_.size();
    if (length == 0 || size < length) {
        return;
    }
    const std::size_t end = size - length + 1;  // one past the last start position
    const char first = needle_.front();
    const char last = needle_.back();
    std::size_t allowed = 0;  // the first start behind the last occurrence
    std::size_t work = 0;
    CandidateGroup groups[kMostGroups];
    for (std::size_t from = 0; from < end; from += kCollectSpan) {
        const std::size_t count =
            collect_(pair_, data, from, std::min(end, from + kCollectSpan), groups);
        for (std::size_t group = 0; group < count; ++group) {
            const std::size_t base = groups[group].base;
            std::uint64_t mask = groups[group].mask;
            if (length == 1) {
                // Every candidate is an occurrence, and neighbouring bits are a run.
                while (mask != 0) {
                    // Adding the lowest set bit carries through the run that begins there: the
                    // sum's lowest set bit lies just behind the run (none when the run ends the
                    // group), and what the sum and the mask share is the rest of the mask.
                    const int at = std::countr_zero(mask);
                    const std::uint64_t carried = mask + (mask & (~mask + 1));
                    const int run = std::countr_zero(carried) - at;
                    if (!onRun(base + at, static_cast<std::size_t>(run))) {
                        return;
                    }
                    mask &= carried;
                }
                continue;
            }
            for (; mask != 0; mask &= mask - 1) {
                const std::size_t candidate = base + std::countr_zero(mask);
                if (candidate < allowed) {
                    continue;
                }
                if (pairIsNeedle_) {
                    if (!onRun(candidate, 1)) {
                        return;
                    }
                    allowed = candidate + length;
                    continue;
                }
                const char* at = data + candidate;
                work += kCandidateCost;
                // The two end bytes first: most false candidates fail there.
                if (at[0] == first && at[length - 1] == last) {
                    if (equalBytes(at, needle_.data(), length)) {
                        if (!onRun(candidate, 1)) {
                            return;
                        }
                        allowed = candidate + length;
                        continue;
                    }
                    work += length;
                }
                if (work > kWorkFactor * (candidate + 1) + length) [[unlikely]] {
                    // No occurrence starts before candidate + 1 that has not been reported.
                    for (std::size_t found = findLinear(data, size, candidate + 1); found != npos;
                         found = findLinear(data, size, found + length)) {
                        if (!onRun(found, 1)) {
                            return;
                        }
                    }
                    return;
                }
            }
        }
    }
}

template <class OnOccurrence>
void Searcher::forEach(const char* data, std::size_t size, OnOccurrence&& onOccurrence) const {
    const std::size_t length = needle_.size();
    forEachRun(data, size, [&](std::size_t offset, std::size_t run) {
        for (std::size_t i = 0; i < run; ++i) {
            if (!onOccurrence(offset + i * length)) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace trelvo
