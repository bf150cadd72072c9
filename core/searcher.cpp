#include "core/searcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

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

// How many times the pair's two bytes stand at the pair's distance inside the needle itself,
// its own place included. A text that resembles the needle (the needle's own bytes in its own
// order, say "abab..." for a needle made of "ab") offers a candidate about as often.
std::size_t pairRepeats(std::string_view needle, const BytePair& pair) {
    const std::size_t low = std::min(pair.rareIndex, pair.otherIndex);
    const std::size_t high = std::max(pair.rareIndex, pair.otherIndex);
    const char lowByte = needle[low];
    const char highByte = needle[high];
    std::size_t repeats = 0;
    for (std::size_t at = 0; at + (high - low) < needle.size(); ++at) {
        repeats += needle[at] == lowByte && needle[at + (high - low)] == highByte ? 1 : 0;
    }
    return repeats;
}

// For a needle that repeats the pair of its rarest bytes (a needle of two letters in turn,
// with a break somewhere), two neighbouring bytes that stand side by side least often in it:
// a text made of the repeated part then offers no candidate at all, where the first pair would
// have offered one at nearly every position and sent the search to its linear scan. A needle
// whose pair stands only once in it, as almost every word does, keeps the pair it has.
BytePair pairAgainstRepeats(std::string_view needle, const BytePair& pair) {
    const std::size_t repeats = pairRepeats(needle, pair);
    if (repeats <= 1 || needle.size() < 3) {
        return pair;
    }
    // Each neighbouring pair as a 16-bit code; sorted, equal codes stand together and are
    // counted without a table of all 65 536.
    const auto code = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(needle[at]) << 8 |
                                          static_cast<unsigned char>(needle[at + 1]));
    };
    std::vector<std::uint16_t> codes(needle.size() - 1);
    for (std::size_t at = 0; at + 1 < needle.size(); ++at) {
        codes[at] = code(at);
    }
    std::sort(codes.begin(), codes.end());
    const auto timesInNeedle = [&](std::uint16_t value) {
        const auto range = std::equal_range(codes.begin(), codes.end(), value);
        return static_cast<std::size_t>(range.second - range.first);
    };
    std::size_t best = 0;
    std::pair<std::size_t, std::size_t> bestCost{SIZE_MAX, SIZE_MAX};
    for (std::size_t at = 0; at + 1 < needle.size(); ++at) {
        const std::pair<std::size_t, std::size_t> cost{timesInNeedle(code(at)),
                                                       rank(needle[at]) + rank(needle[at + 1])};
        if (cost < bestCost) {
            bestCost = cost;
            best = at;
        }
    }
    if (bestCost.first >= repeats) {
        return pair;
    }
    return BytePair{best, needle[best], best + 1, needle[best + 1]};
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
      pairIsNeedle_(needle.size() <= 2),
      collect_(candidateCollector(kernel)),
      pair_(needle.empty() ? BytePair{} : pairAgainstRepeats(needle, choosePair(needle))),
      border_(borderTable(needle)) {}

std::size_t Searcher::find(const char* data, std::size_t size) const {
    std::size_t first = npos;
    forEach(data, size, [&first](std::size_t offset) {
        first = offset;
        return false;
    });
    return first;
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
