#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The confirmation runs inside the vector kernels' loops; a call there would make the compiler
// save the vector registers around it, on every candidate.
#if defined(__GNUC__)
#define TRELVO_INLINE_IN_KERNEL __attribute__((always_inline)) inline
#else
#define TRELVO_INLINE_IN_KERNEL inline
#endif

namespace trelvo {

// How a search in front of the linear scan ended: with the offset of the first occurrence (or
// kNoOccurrence), or, when `gaveUp` is set, with the offset from which the linear scan goes on.
struct PairSearchResult {
    std::size_t offset = 0;
    bool gaveUp = false;
};

inline constexpr std::size_t kNoOccurrence = static_cast<std::size_t>(-1);

// Needles up to this length are confirmed without a call (equalShort), inside the kernel's loop.
inline constexpr std::size_t kShortNeedleLimit = 16;

// Up to 16 bytes compared in two overlapping loads of a fixed size each, without a call.
TRELVO_INLINE_IN_KERNEL bool equalShort(const char* left, const char* right, std::size_t size) {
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

// Confirms the candidates that a kernel reports, in order, and keeps a tally of the work: each
// candidate costs about as much as passing kCandidateCost bytes, each full comparison as much as
// the needle is long. Once the tally passes kWorkFactor times the bytes passed (plus a needle's
// length of slack), the search gives up in favour of the linear scan. Ordinary text stays far
// below that.
class CandidateCheck {
  public:
    static constexpr std::size_t kCandidateCost = 16;
    static constexpr std::size_t kWorkFactor = 8;

    TRELVO_INLINE_IN_KERNEL CandidateCheck(const char* needle, std::size_t length, const char* data)
        : needle_(needle), length_(length), data_(data), last_(needle[length - 1]) {}

    // Goes through the candidates base + i for the bits i of mask. True when that decides the
    // search; `result` then says how. kShort: the needle has at most kShortNeedleLimit bytes.
    template <bool kShort>
    TRELVO_INLINE_IN_KERNEL bool decides(std::uint64_t mask, std::size_t base,
                                         PairSearchResult& result) {
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t candidate = base + static_cast<std::size_t>(std::countr_zero(mask));
            const char* at = data_ + candidate;
            work_ += kCandidateCost;
            // The two end bytes first: most false candidates fail there.
            if (at[0] == needle_[0] && at[length_ - 1] == last_) {
                if (kShort ? equalShort(at, needle_, length_)
                           : std::memcmp(at, needle_, length_) == 0) {
                    result = {candidate, false};
                    return true;
                }
                work_ += length_;
            }
            const std::size_t passed = candidate + 1;
            if (work_ > kWorkFactor * passed + length_) {
                // No occurrence starts before `passed`, so the linear scan may begin there.
                result = {passed, true};
                return true;
            }
        }
        return false;
    }

  private:
    const char* needle_;
    std::size_t length_;
    const char* data_;
    char last_;
    std::size_t work_ = 0;
};

}  // namespace trelvo
