#include "core/searcher.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace trelvo {

namespace {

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

std::size_t offsetOf(const void* hit, const char* data) {
    return static_cast<std::size_t>(static_cast<const char*>(hit) - data);
}

}  // namespace

Searcher::Searcher(std::string_view needle) : Searcher(needle, fastestKernel()) {}

Searcher::Searcher(std::string_view needle, SearchKernel kernel)
    : needle_(needle),
      kernel_(kernel),
      findCandidates_(candidateFinder(kernel)),
      searchShort_(shortSearch(kernel)),
      pair_(needle.empty() ? BytePair{} : choosePair(needle)),
      border_(borderTable(needle)) {}

std::size_t Searcher::find(const char* data, std::size_t size) const {
    if (needle_.empty() || size < needle_.size()) {
        return npos;
    }
    const PairSearchResult result =
        needle_.size() <= kShortNeedleLimit
            ? searchShort_(ShortNeedle{needle_.data(), needle_.size(), pair_}, data, size)
            : searchLong(data, size);
    if (result.gaveUp) {
        return findLinear(data, size, result.offset);
    }
    return result.offset == kNoOccurrence ? npos : result.offset;
}

// A long needle's confirmation calls memcmp, so the kernel reports its candidates and returns
// before they are confirmed.
PairSearchResult Searcher::searchLong(const char* data, std::size_t size) const {
    const std::size_t end = size - needle_.size() + 1;  // one past the last start position
    CandidateCheck check(needle_.data(), needle_.size(), data);
    PairSearchResult result;
    for (std::size_t from = 0; from < end;) {
        const Candidates found = findCandidates_(pair_, data, from, end);
        if (check.decides<false>(found.mask, found.base, result)) {
            return result;
        }
        from = found.next;
    }
    return {kNoOccurrence, false};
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
