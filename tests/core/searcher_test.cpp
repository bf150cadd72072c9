#include "core/searcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo {
namespace {

using namespace std::literals;

std::size_t searchIn(std::string_view haystack, std::string_view needle) {
    return Searcher(needle).find(haystack.data(), haystack.size());
}

// What the searcher must agree with: the first complete occurrence, as the standard library
// finds it.
std::size_t expectedPosition(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) {
        return Searcher::npos;
    }
    const std::size_t at = haystack.find(needle);
    return at == std::string_view::npos ? Searcher::npos : at;
}

struct SearchCase {
    const char* name;
    std::string haystack;
    std::string needle;
    std::size_t expected;
};

TEST(Searcher, FindsTheFirstCompleteOccurrence) {
    const std::size_t none = Searcher::npos;
    const std::vector<SearchCase> cases = {
        {"empty needle occurs nowhere", "abc", "", none},
        {"empty haystack", "", "a", none},
        {"needle longer than haystack", "ab", "abc", none},
        {"at the start", "abcabc", "abc", 0},
        {"ends exactly at the end", "xxabc", "abc", 2},
        {"cut off by the end", "xxab", "abc", none},
        {"one byte", "xyz", "z", 2},
        {"leftmost of overlapping candidates", "aaab", "aab", 1},
        {"the earlier of two", "xaabaab", "aab", 1},
        {"case-sensitive", "ABC abc", "abc", 4},
        {"NUL bytes count like any other", "a\0b\0\0c"s, "\0\0"s, 3},
        {"NUL needle in a text without NUL", "abc", "\0"s, none},
        {"high bytes", "gr\xC3\xBC\xC3\x9F", "\xC3\x9F", 4},
        {"byte 0xFF", "\x01\xFF\xFF\x02", "\xFF\x02", 2},
        {"rare byte repeated in the needle", "zzqzzqzq", "zqzq", 4},
    };
    for (const SearchCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(searchIn(test.haystack, test.needle), test.expected);
    }
}

// Random texts over two letters, weighted so that the needle's rare letter is everywhere:
// confirmation fails at almost every position, which drives the search onto its linear path
// part-way through, and both paths must give the same answer.
TEST(Searcher, AgreesWithTheStandardLibraryOnRandomText) {
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        const double weightOfB = round % 2 == 0 ? 0.5 : 0.93;
        std::bernoulli_distribution pickB(weightOfB);
        auto randomText = [&](std::size_t size) {
            std::string text;
            for (std::size_t i = 0; i < size; ++i) {
                text += pickB(random) ? 'b' : 'a';
            }
            return text;
        };
        const std::string needle =
            randomText(std::uniform_int_distribution<std::size_t>(1, 40)(random));
        const std::string haystack =
            randomText(std::uniform_int_distribution<std::size_t>(0, 3000)(random));
        ASSERT_EQ(searchIn(haystack, needle), expectedPosition(haystack, needle))
            << "needle " << needle << " round " << round;
    }
}

struct AdversarialCase {
    const char* name;
    std::string needle;
    char filler;
};

// Needles that make a position-by-position comparison quadratic. Here only the answers are
// checked; the speed is the benchmark's business.
TEST(Searcher, HandlesNeedlesThatDefeatNaiveComparison) {
    const std::vector<AdversarialCase> cases = {
        {"a x 1023 + b over a", std::string(1023, 'a') + "b", 'a'},
        {"b x 1023 + a over b", std::string(1023, 'b') + "a", 'b'},
    };
    const std::size_t fillerSize = 1 << 20;
    for (const AdversarialCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string plain(fillerSize, test.filler);
        EXPECT_EQ(searchIn(plain, test.needle), Searcher::npos);

        // The needle's last byte placed late: the only occurrence ends there.
        std::string withOccurrence = plain;
        withOccurrence[fillerSize - 5000] = test.needle.back();
        EXPECT_EQ(searchIn(withOccurrence, test.needle),
                  fillerSize - 5000 + 1 - test.needle.size());

        // The last byte too early for an occurrence to end there.
        std::string tooEarly = plain;
        tooEarly[test.needle.size() - 2] = test.needle.back();
        EXPECT_EQ(searchIn(tooEarly, test.needle), Searcher::npos);
    }
}

}  // namespace
}  // namespace trelvo
