#include "core/searcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace trelvo {

namespace {

// Candidates that fail cost work: each about as much as passing kCandidateCost bytes, each full
// comparison as much as the needle is long. Once the tally passes kWorkFactor times the bytes
// passed (plus a needle's length of slack), the rest of the search is the linear scan. Ordinary
// text stays far below that; occurrences cost nothing, as each one passes the needle's length.
constexpr std::size_t kCandidateCost = 16;
constexpr std::size_t kWorkFactor = 8;

// How common a byte is in the files this tool is used on, higher is more common: text with
// blanks, lower-case letters, line breaks and digits, now and then a binary file with its NULs.
// Only the order matters; it picks the two needle bytes that the kernels look for.
constexpr std::array<unsigned char, 256> makeByteRanks() {
    std::array<unsigned char, 256> rank{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        rank[byte] = 40;  // letters of other languages, the rest of multi-byte characters
    }
    // German umlauts and sharp s: in UTF-8 all of them begin with 0xC3; in the Windows code page
    // they are single bytes.
    rank[0xC3] = 140;
    for (const int byte : {0xE4, 0xF6, 0xFC, 0xDF, 0xC4, 0xD6, 0xDC}) {
        rank[byte] = 100;
    }
    for (int byte = '!'; byte <= '~'; ++byte) {
        rank[byte] = 80;  // punctuation
    }
    for (int byte = 'A'; byte <= 'Z'; ++byte) {
        rank[byte] = 110;
    }
    for (int byte = '0'; byte <= '9'; ++byte) {
        rank[byte] = 130;
    }
    rank[0x00] = 100;
    rank[0xFF] = 60;
    rank[static_cast<unsigned char>('\t')] = 120;
    rank[static_cast<unsigned char>('.')] = 140;
    rank[static_cast<unsigned char>(',')] = 140;
    rank[static_cast<unsigned char>('\r')] = 150;
    rank[static_cast<unsigned char>('\n')] = 160;
    // Lower-case letters from the most to the least common; the blank beats them all.
    constexpr std::string_view lowerByFrequency = "etaoinsrhldcumfpgwybvkxjqz";
    unsigned char next = 254;
    for (const char letter : lowerByFrequency) {
        rank[static_cast<unsigned char>(letter)] = next;
        next -= 2;
    }
    constexpr std::string_view upperCommon = "ETAOINSRD";
    for (const char letter : upperCommon) {
        rank[static_cast<unsigned char>(letter)] = 120;
    }
    rank[static_cast<unsigned char>(' ')] = 255;
    return rank;
}

constexpr std::array<unsigned char, 256> kByteRanks = makeByteRanks();

std::size_t rank(char byte) {
    return kByteRanks[static_cast<unsigned char>(byte)];
}

// The rarest byte of the needle, and beside it the rarest byte of another value (for a needle of
// one repeated value: another position of it), so that the pair seldom meets by chance.
BytePair choosePair(std::string_view needle) {
    BytePair pair;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        if (rank(needle[i]) < rank(needle[pair.rareIndex])) {
            pair.rareIndex = i;
        }
    }
    pair.rare = needle[pair.rareIndex];
    // A byte of another value beats one of the same, then the rarer beats the more common.
    const auto cost = [&](std::size_t i) {
        return std::pair{needle[i] == pair.rare, rank(needle[i])};
    };
    pair.otherIndex = pair.rareIndex;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (i != pair.rareIndex &&
            (pair.otherIndex == pair.rareIndex || cost(i) < cost(pair.otherIndex))) {
            pair.otherIndex = i;
        }
    }
    pair.other = needle[pair.otherIndex];
    return pair;
}

// The classic failure function: for each prefix, the longest proper border.
std::vector<std::size_t> borderTable(std::string_view needle) {
    std::vector<std::size_t> border(needle.size(), 0);
    std::size_t length = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        while (length > 0 && needle[i] != needle[length]) {
            length = border[length - 1];
        }
        if (needle[i] == needle[length]) {
            ++length;
        }
        border[i] = length;
    }
    return border;
}

// Most search texts are short words: compared in two overlapping loads of a fixed size each,
// without a call.
bool equalBytes(const char* left, const char* right, std::size_t size) {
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

std::size_t offsetOf(const void* hit, const char* data) {
    return static_cast<std::size_t>(static_cast<const char*>(hit) - data);
}

}  // namespace

Searcher::Searcher(std::string_view needle) : Searcher(needle, fastestKernel()) {}

Searcher::Searcher(std::string_view needle, SearchKernel kernel)
    : needle_(needle),
      kernel_(kernel),
      collect_(candidateCollector(kernel)),
      pair_(needle.empty() ? BytePair{} : choosePair(needle)),
      border_(borderTable(needle)) {}

std::size_t Searcher::find(const char* data, std::size_t size) const {
    std::size_t first = npos;
    forEach(data, size, [&first](std::size_t offset) {
        first = offset;
        return false;
    });
    return first;
}

// The kernel collects the candidates of kCollectSpan start positions at a time; they are
// confirmed in order, those that overlap the occurrence before skipped.
void Searcher::scan(const char* data, std::size_t size, void* context, Visit visit) const {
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
            for (std::uint64_t mask = groups[group].mask; mask != 0; mask &= mask - 1) {
                const std::size_t candidate = groups[group].base + std::countr_zero(mask);
                if (candidate < allowed) {
                    continue;
                }
                const char* at = data + candidate;
                work += kCandidateCost;
                // The two end bytes first: most false candidates fail there.
                if (at[0] == first && at[length - 1] == last) {
                    if (equalBytes(at, needle_.data(), length)) {
                        if (!visit(context, candidate)) {
                            return;
                        }
                        allowed = candidate + length;
                        continue;
                    }
                    work += length;
                }
                if (work > kWorkFactor * (candidate + 1) + length) {
                    // No occurrence starts before candidate + 1 that has not been reported.
                    scanLinear(data, size, candidate + 1, context, visit);
                    return;
                }
            }
        }
    }
}

void Searcher::scanLinear(const char* data, std::size_t size, std::size_t from, void* context,
                          Visit visit) const {
    for (std::size_t found = findLinear(data, size, from); found != npos;
         found = findLinear(data, size, found + needle_.size())) {
        if (!visit(context, found)) {
            return;
        }
    }
}

std::size_t Searcher::findLinear(const char* data, std::size_t size, std::size_t from) const {
    const std::size_t length = needle_.size();
    std::size_t matched = 0;
    for (std::size_t i = from; i < size; ++i) {
        if (matched == 0) {
            // Nothing is pending, so skip straight to the next byte that could begin one.
            const void* hit = std::memchr(data + i, needle_[0], size - i);
            if (hit == nullptr) {
                return npos;
            }
            i = offsetOf(hit, data);
        }
        while (matched > 0 && data[i] != needle_[matched]) {
            matched = border_[matched - 1];
        }
        if (data[i] == needle_[matched]) {
            ++matched;
        }
        if (matched == length) {
            return i + 1 - length;
        }
    }
    return npos;
}

}  // namespace trelvo
