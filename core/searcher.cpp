#include "core/searcher.h"

#include <array>
#include <cstring>
#include <string_view>

namespace trelvo {

namespace {

// The candidate search keeps a tally of its work: each candidate costs about as much as passing
// kCandidateCost bytes, each full comparison as much as the needle is long. Once the tally
// passes kWorkFactor times the bytes passed (plus a needle's length of slack), the rest of the
// search is the linear scan. Ordinary text stays far below that.
constexpr std::size_t kCandidateCost = 16;
constexpr std::size_t kWorkFactor = 8;

// How common a byte is in the files this tool is used on, higher is more common: text with
// blanks, lower-case letters, line breaks and digits, now and then a binary file with its NULs.
// Only the order matters; it picks the needle byte that memchr looks for.
constexpr std::array<unsigned char, 256> makeByteRanks() {
    std::array<unsigned char, 256> rank{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        rank[byte] = 40;  // umlauts and the lead bytes of multi-byte characters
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

std::size_t rarestByteIndex(std::string_view needle) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
        if (kByteRanks[static_cast<unsigned char>(needle[i])] <
            kByteRanks[static_cast<unsigned char>(needle[best])]) {
            best = i;
        }
    }
    return best;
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

Searcher::Searcher(std::string_view needle)
    : needle_(needle), rareIndex_(rarestByteIndex(needle)), border_(borderTable(needle)) {}

std::size_t Searcher::find(const char* data, std::size_t size) const {
    const std::size_t length = needle_.size();
    if (length == 0 || size < length) {
        return npos;
    }
    if (length == 1) {
        const void* hit = std::memchr(data, needle_[0], size);
        return hit != nullptr ? offsetOf(hit, data) : npos;
    }
    return findWithRareByte(data, size);
}

std::size_t Searcher::findWithRareByte(const char* data, std::size_t size) const {
    const std::size_t length = needle_.size();
    const std::size_t lastStart = size - length;
    const char first = needle_.front();
    const char last = needle_.back();
    std::size_t from = 0;
    std::size_t work = 0;
    while (from <= lastStart) {
        const void* hit =
            std::memchr(data + from + rareIndex_, needle_[rareIndex_], lastStart - from + 1);
        if (hit == nullptr) {
            return npos;
        }
        const std::size_t candidate = offsetOf(hit, data) - rareIndex_;
        work += kCandidateCost;
        // The two end bytes first: most candidates fail there, long before memcmp is worth it.
        if (data[candidate] == first && data[candidate + length - 1] == last) {
            if (std::memcmp(data + candidate, needle_.data(), length) == 0) {
                return candidate;
            }
            work += length;
        }
        from = candidate + 1;
        if (work > kWorkFactor * from + length) {
            // No occurrence starts before `from`, so the linear scan may begin there afresh.
            return findLinear(data, size, from);
        }
    }
    return npos;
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
