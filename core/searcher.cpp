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
