#include "core/searcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo {
namespace {

using namespace std::literals;

// Every kernel this machine runs: the searcher must give the same answers with each of them.
std::vector<SearchKernel> kernelsHere() {
    std::vector<SearchKernel> kernels;
    for (const SearchKernel kernel :
         {SearchKernel::Portable, SearchKernel::Sse2, SearchKernel::Avx2, SearchKernel::Neon}) {
        if (kernelRunsHere(kernel)) {
            kernels.push_back(kernel);
        }
    }
    return kernels;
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

// The leftmost occurrences that do not overlap, found the slow way.
std::vector<std::size_t> expectedOccurrences(std::string_view haystack, std::string_view needle) {
    std::vector<std::size_t> offsets;
    if (needle.empty()) {
        return offsets;
    }
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + needle.size())) {
        offsets.push_back(at);
    }
    return offsets;
}

std::vector<std::size_t> occurrences(const Searcher& searcher, std::string_view haystack) {
    std::vector<std::size_t> offsets;
    searcher.forEach(haystack.data(), haystack.size(), [&offsets](std::size_t offset) {
        offsets.push_back(offset);
        return true;
    });
    return offsets;
}

// One searcher per kernel this machine runs.
std::vector<Searcher> searchersFor(std::string_view needle) {
    std::vector<Searcher> searchers;
    for (const SearchKernel kernel : kernelsHere()) {
        searchers.emplace_back(needle, kernel);
    }
    return searchers;
}

// Searches with every kernel, for the first occurrence and for all of them, and checks each
// answer against the standard library's.
void expectAgreement(const std::vector<Searcher>& searchers, std::string_view haystack,
                     std::string_view needle) {
    const std::size_t expected = expectedPosition(haystack, needle);
    const std::vector<std::size_t> expectedAll = expectedOccurrences(haystack, needle);
    for (const Searcher& searcher : searchers) {
        ASSERT_EQ(searcher.find(haystack.data(), haystack.size()), expected)
            << kernelName(searcher.kernel()) << " kernel, needle of " << needle.size()
            << " bytes, text of " << haystack.size();
        ASSERT_EQ(occurrences(searcher, haystack), expectedAll)
            << kernelName(searcher.kernel()) << " kernel, needle of " << needle.size()
            << " bytes, text of " << haystack.size();
    }
}

void expectAgreement(std::string_view haystack, std::string_view needle) {
    expectAgreement(searchersFor(needle), haystack, needle);
}

TEST(SearchKernels, PortableRunsEverywhereAndTheDefaultRunsHere) {
    EXPECT_TRUE(kernelRunsHere(SearchKernel::Portable));
    EXPECT_TRUE(kernelRunsHere(fastestKernel()));
    EXPECT_EQ(Searcher("Haus").kernel(), fastestKernel());
#if defined(__x86_64__)
    EXPECT_TRUE(kernelRunsHere(SearchKernel::Sse2));
#endif
#if defined(__aarch64__)
    EXPECT_TRUE(kernelRunsHere(SearchKernel::Neon));
    EXPECT_EQ(fastestKernel(), SearchKernel::Neon);
#endif
}

// Every candidate position a kernel reports over [from, end), span by span as the searcher asks.
std::set<std::size_t> allCandidates(CandidateCollector collect, const BytePair& pair,
                                    std::string_view data, std::size_t from, std::size_t end) {
    std::set<std::size_t> positions;
    CandidateGroup groups[kMostGroups];
    for (std::size_t spanStart = from; spanStart < end; spanStart += kCollectSpan) {
        const std::size_t spanEnd = std::min(end, spanStart + kCollectSpan);
        const std::size_t count = collect(pair, data.data(), spanStart, spanEnd, groups);
        EXPECT_LE(count, kMostGroups);
        for (std::size_t group = 0; group < count && group < kMostGroups; ++group) {
            const CandidateGroup& found = groups[group];
            EXPECT_NE(found.mask, 0u) << "no empty group";
            EXPECT_EQ((found.base - spanStart) % kGroupWidth, 0u) << "groups on the 64 grid";
            if (group > 0) {
                EXPECT_GT(found.base, groups[group - 1].base) << "groups in order";
            }
            for (std::uint64_t mask = found.mask; mask != 0; mask &= mask - 1) {
                const std::size_t position =
                    found.base + static_cast<std::size_t>(std::countr_zero(mask));
                EXPECT_GE(position, spanStart);
                EXPECT_LT(position, spanEnd);
                positions.insert(position);
            }
        }
    }
    return positions;
}

// The kernels against the byte-by-byte definition and so against each other, on random bytes
// over small alphabets (many candidates, in every lane of a vector), with random starts and ends
// up to past two spans, so that texts shorter than one group, the last, partial group and the
// span ends all come up.
TEST(SearchKernels, ReportExactlyThePositionsWhereBothBytesArePlaced) {
    const std::string alphabets[] = {"ab", "abcdefgh", "a\0\xff"s};
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        const std::string& alphabet = alphabets[round % 3];
        std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
        const std::size_t largest = round % 10 == 0 ? 2 * kCollectSpan + 200 : 300;
        std::string data(std::uniform_int_distribution<std::size_t>(1, largest)(random), ' ');
        for (char& c : data) {
            c = alphabet[letter(random)];
        }
        BytePair pair;
        const std::size_t span = std::uniform_int_distribution<std::size_t>(
            1, std::min<std::size_t>(data.size(), 80))(random);
        pair.rareIndex = std::uniform_int_distribution<std::size_t>(0, span - 1)(random);
        pair.otherIndex = std::uniform_int_distribution<std::size_t>(0, span - 1)(random);
        pair.rare = alphabet[letter(random)];
        pair.other = alphabet[letter(random)];
        const std::size_t end = data.size() - span + 1;
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, end - 1)(random);

        std::set<std::size_t> expected;
        for (std::size_t p = from; p < end; ++p) {
            if (data[p + pair.rareIndex] == pair.rare && data[p + pair.otherIndex] == pair.other) {
                expected.insert(p);
            }
        }
        for (const SearchKernel kernel : kernelsHere()) {
            ASSERT_EQ(allCandidates(candidateCollector(kernel), pair, data, from, end), expected)
                << kernelName(kernel) << " kernel, round " << round;
        }
    }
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
        {"the pair in place, the rest not", "Hxux Haus", "Haus", 5},
        {"German text with CR LF", "Das Hof-Tor\r\nim Haus\r\n", "Haus\r\n", 16},
        {"one repeated byte", "aaxaaa", "aaa", 3},
    };
    for (const SearchCase& test : cases) {
        SCOPED_TRACE(test.name);
        for (const SearchKernel kernel : kernelsHere()) {
            EXPECT_EQ(
                Searcher(test.needle, kernel).find(test.haystack.data(), test.haystack.size()),
                test.expected)
                << kernelName(kernel);
        }
    }
}

// A needle of each length that matters to the kernels (one byte, one pair, 16 and 32 positions
// per vector and one past them, the longest search text) at every place near the start and the
// end of texts of many sizes: in texts with fewer start positions than one group of 64, inside
// the last 15 or 31 positions, in the last group (which the vector kernels load overlapping the
// group before it and mask), in the group before it. A copy with one byte changed must not be
// found.
TEST(Searcher, FindsEveryNeedleLengthAtEveryPlaceNearTheEnds) {
    std::mt19937 random(5);
    for (const std::size_t length : {1, 2, 3, 16, 17, 32, 33, 1024}) {
        std::string needle(length, ' ');
        for (std::size_t i = 0; i < length; ++i) {
            needle[i] = "HausHofGartenTuer"[random() % 17];
        }
        std::string nearMiss = needle;
        nearMiss[random() % length] = '#';
        const std::vector<Searcher> searchers = searchersFor(needle);
        for (std::size_t size = length; size <= length + 140; ++size) {
            const std::string filler(size, '.');
            for (std::size_t at = 0; at + length <= size; ++at) {
                const bool nearAnEnd = at < 70 || at + length + 70 > size;
                if (!nearAnEnd) {
                    continue;
                }
                std::string text = filler;
                text.replace(at, length, needle);
                expectAgreement(searchers, text, needle);
                text.replace(at, length, nearMiss);
                expectAgreement(searchers, text, needle);
            }
        }
    }
}

// Random texts over two letters, weighted so that the needle's bytes are everywhere: most
// candidates fail, which drives the search onto its linear path part-way through, and every way
// must give the same answer.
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
        expectAgreement(haystack, needle);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

// Occurrences that touch, overlap and fill the text, across the kernels' spans of 4096 start
// positions; and a visit that returns false ends the search there.
TEST(Searcher, ForEachGivesTheLeftmostOccurrencesThatDoNotOverlap) {
    const std::vector<SearchCase> cases = {
        {"every byte an occurrence", std::string(3 * kCollectSpan + 5, 'a'), "a", 0},
        {"overlapping candidates", std::string(2 * kCollectSpan + 7, 'a'), "aaa", 0},
        {"touching occurrences",
         [] {
             std::string text;
             while (text.size() < 2 * kCollectSpan + 100) {
                 text += "HausHaus.";
             }
             return text;
         }(),
         "Haus", 0},
        {"one needle across a span end",
         std::string(kCollectSpan - 2, '.') + "Hof" + std::string(kCollectSpan, '.') + "Hof", "Hof",
         0},
    };
    for (const SearchCase& test : cases) {
        SCOPED_TRACE(test.name);
        expectAgreement(test.haystack, test.needle);
    }

    for (const SearchKernel kernel : kernelsHere()) {
        const std::string text(1000, 'a');
        std::vector<std::size_t> visited;
        Searcher("aa", kernel).forEach(text.data(), text.size(), [&visited](std::size_t offset) {
            visited.push_back(offset);
            return visited.size() < 3;
        });
        EXPECT_EQ(visited, (std::vector<std::size_t>{0, 2, 4})) << kernelName(kernel);
    }
}

// A needle of two letters in turn whose rhythm breaks twice: in the middle and at its end.
std::string breakInTheMiddle() {
    std::string needle;
    for (int i = 0; i < 256; ++i) {
        needle += "ab";
    }
    needle += "a";
    for (int i = 0; i < 255; ++i) {
        needle += "ab";
    }
    return needle + "b";
}

// The runs that forEachRun tells must add up to the occurrences that forEach gives, each run
// of adjacent occurrences, none longer than 64; runs of more than one only for a one-byte needle.
TEST(Searcher, RunsAddUpToTheOccurrences) {
    std::mt19937 random(17);
    std::string runs;
    while (runs.size() < 20000) {
        runs += std::string(std::uniform_int_distribution<std::size_t>(0, 150)(random), 'a');
        runs += "b";
    }
    const std::string_view needles[] = {"a", "b", "aa", "ab", "aab"};
    for (const std::string_view needle : needles) {
        for (const Searcher& searcher : searchersFor(needle)) {
            SCOPED_TRACE(std::string(needle) + ", " + kernelName(searcher.kernel()) + " kernel");
            std::vector<std::size_t> told;
            searcher.forEachRun(runs.data(), runs.size(), [&](std::size_t offset, std::size_t run) {
                EXPECT_GE(run, 1u);
                EXPECT_LE(run, needle.size() == 1 ? 64u : 1u);
                for (std::size_t i = 0; i < run; ++i) {
                    told.push_back(offset + i * needle.size());
                }
                return true;
            });
            EXPECT_EQ(told, expectedOccurrences(runs, needle));
        }
    }
}

struct AdversarialCase {
    const char* name;
    std::string needle;
    std::string filler;  // repeated to fill the text
};

// Needles that make a position-by-position comparison quadratic: the first two pass the
// kernels' pair only where an occurrence ends, the others pass it almost everywhere, so that the
// search must go over to its linear scan. Here only the answers are checked; the speed is the
// benchmark's business.
TEST(Searcher, HandlesNeedlesThatDefeatNaiveComparison) {
    const std::vector<AdversarialCase> cases = {
        {"a x 1023 + b over a", std::string(1023, 'a') + "b", "a"},
        {"b x 1023 + a over b", std::string(1023, 'b') + "a", "b"},
        {"a x 1024 over runs of 1023 a", std::string(1024, 'a'), std::string(1023, 'a') + "b"},
        // The pair of the two rarest bytes (an a beside a b) stands at nearly every position of
        // the text; the pair of neighbours that the needle holds least often (its "aa" or "bb")
        // at none, and in the second text at every third.
        {"(ab) x 256 + a + (ab) x 255 + b over ab", breakInTheMiddle(), "ab"},
        {"(ab) x 256 + a + (ab) x 255 + b over abb", breakInTheMiddle(), "abb"},
        {"(ab) x 256 + a + (ab) x 255 + b over aab", breakInTheMiddle(), "aab"},
        {"(ab) x 512 + c over ab",
         [] {
             std::string needle;
             for (int i = 0; i < 512; ++i) {
                 needle += "ab";
             }
             return needle + "c";
         }(),
         "ab"},
    };
    const std::size_t size = 1 << 20;
    for (const AdversarialCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::string plain;
        while (plain.size() < size) {
            plain += test.filler;
        }
        plain.resize(size);
        expectAgreement(plain, test.needle);

        // An occurrence late in the text: the needle copied over the filler there.
        std::string withOccurrence = plain;
        withOccurrence.replace(size - 5000, test.needle.size(), test.needle);
        expectAgreement(withOccurrence, test.needle);
    }
}

}  // namespace
}  // namespace trelvo
