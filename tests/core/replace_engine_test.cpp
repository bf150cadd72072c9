#include "core/replace_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interfaces/file_error.h"
#include "tests/support/recording_hooks.h"
#include "tests/support/reference_engine.h"

namespace trelvo {
namespace {

using namespace std::literals;
using testing::RecordingHooks;
using testing::ReferenceRun;
using testing::runReference;

// This is a value of its own, not taken from the engine, so it has to follow a change of the
// buffer there. Otherwise the cases built from it would no longer lie on the buffer's edges.
constexpr std::size_t kReadBuffer = 256 * 1024;  // the engine's read buffer, for placing cases

// How a source hands out its bytes.
enum class Reads { Whole, OneByte, RandomSizes };

const Reads kAllReads[] = {Reads::Whole, Reads::OneByte, Reads::RandomSizes};

const char* readsName(Reads reads) {
    switch (reads) {
        case Reads::Whole:
            return "whole reads";
        case Reads::OneByte:
            return "1-byte reads";
        case Reads::RandomSizes:
            return "random-size reads";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn about an enumerator without a name.
    return "";
}

// A source over bytes it only borrows: the string behind the view must outlive it. It returns 0
// once the data is used up, and from failAfter bytes on it throws instead.
class StringSource : public ByteSource {
  public:
    StringSource(std::string_view data, Reads reads, std::size_t failAfter = SIZE_MAX)
        : data_(data), reads_(reads), failAfter_(failAfter) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        // The bytes before the limit are still delivered, and the error comes with the next call:
        // a limit of 1 gives one byte and then throws, a limit of 0 throws at once.
        if (next_ >= failAfter_) {
            throw FileError("Fehler beim Lesen der Datei \"quelle.txt\": E/A-Fehler");
        }
        // Neither subtraction can wrap: next_ grows by no more than the smallest of the three
        // values, and the check above has ruled out a next_ at or past the limit.
        std::size_t size = std::min({capacity, data_.size() - next_, failAfter_ - next_});
        if (reads_ == Reads::OneByte) {
            // The minimum keeps the 0 at the end of the data, where a fixed 1 would read past it.
            size = std::min<std::size_t>(size, 1);
        } else if (reads_ == Reads::RandomSizes) {
            // About half of the reads are limited to 16 bytes and the others to 100000, so tiny
            // and large pieces mix within one run. The draw starts at 1 because a 0 before the end
            // of the data would look like the end.
            const std::size_t limit = pickSmall_(random_) ? 16 : 100000;
            size = std::min(size, std::uniform_int_distribution<std::size_t>(1, limit)(random_));
        }
        std::memcpy(buffer, data_.data() + next_, size);
        next_ += size;
        return size;
    }

  private:
    std::string_view data_;
    Reads reads_;
    std::size_t failAfter_;
    std::size_t next_ = 0;
    // The fixed seed gives every new source the same series of random sizes.
    std::mt19937 random_{11};
    std::bernoulli_distribution pickSmall_{0.5};
};

class StringSink : public ByteSink {
  public:
    explicit StringSink(std::size_t failAfter = SIZE_MAX) : failAfter_(failAfter) {}

    void write(const char* data, std::size_t size) override {
        ++writes;
        take(data, size);
    }

    // The spans are only borrowed: their bytes are taken now, as a writev takes them.
    void writeSpans(const ByteSpan* spans, std::size_t count) override {
        // A list counts as one write however many spans it holds, which is what the limits on
        // `writes` rely on.
        ++writes;
        listSizes.push_back(0);
        for (std::size_t i = 0; i < count; ++i) {
            listSizes.back() += spans[i].size;
            if (spans[i].size == 0) {
                ++emptySpans;
            }
            take(spans[i].data, spans[i].size);
        }
    }

    // Where the engine said its output first differs from the source, and how many bytes it
    // had handed over by then: never more than that offset.
    void firstChangeAt(std::uint64_t offset) override {
        ++firstChanges;
        firstChange = offset;
        EXPECT_LE(bytes.size(), offset);
    }

    std::string bytes;
    int writes = 0;
    int emptySpans = 0;
    int firstChanges = 0;
    std::uint64_t firstChange = 0;
    std::vector<std::size_t> listSizes;  // bytes per list of spans

  private:
    void take(const char* data, std::size_t size) {
        // A piece that would pass the limit is refused as a whole: with a limit of 100 and 60
        // bytes held, a piece of 50 throws and the 60 stay. The spans of a list are checked one by
        // one, so those before the failing one are kept.
        if (bytes.size() + size > failAfter_) {
            throw FileError("Fehler beim Schreiben der Datei \"ziel.txt\": Kein Speicherplatz");
        }
        bytes.append(data, size);
    }

    std::size_t failAfter_;
};

struct EngineRun {
    EngineResult result;
    std::string output;
    int writes = 0;
    int emptySpans = 0;
    int firstChanges = 0;
    std::uint64_t firstChange = 0;
};

EngineRun runEngine(std::string_view source, std::string_view search, std::string_view replace,
                    Reads reads, RecordingHooks& hooks) {
    StringSource input(source, reads);
    StringSink target;
    const EngineResult result = replaceAll(input, target, search, replace, hooks);
    return {result,
            target.bytes,
            target.writes,
            target.emptySpans,
            target.firstChanges,
            target.firstChange};
}

// Where two long outputs part, instead of printing both.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    // The form with four iterators stops at the end of the shorter string. If one output is the
    // beginning of the other, the position is therefore the shorter size: "abc" and "abcd" part at
    // 3.
    const auto parting =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at " + std::to_string(parting.first - actual.begin());
}

// The trace has an 'S' for a status call and a 'Y' for a yield, in the order in which they came:
// "SSYS" holds one yield.
int yieldsIn(const std::string& trace) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), 'Y'));
}

int statusCallsIn(const std::string& trace) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), 'S'));
}

// The engine must agree with the literal chunk loop in output, count and the order of status
// and yield calls, however the source hands out its bytes.
void expectSameAsReference(std::string_view source, std::string_view search,
                           std::string_view replace, Reads reads, const ReferenceRun& reference) {
    SCOPED_TRACE(readsName(reads));
    RecordingHooks hooks;
    const EngineRun run = runEngine(source, search, replace, reads, hooks);
    EXPECT_FALSE(run.result.aborted);
    EXPECT_EQ(run.result.count, reference.count);
    EXPECT_TRUE(run.output == reference.output) << firstDifference(run.output, reference.output);
    EXPECT_EQ(hooks.trace, reference.hookTrace);
    EXPECT_EQ(run.emptySpans, 0);
    // The output up to the first change is the source's own: an output may copy it from there.
    EXPECT_EQ(run.firstChanges, reference.count > 0 ? 1 : 0);
    if (run.firstChanges == 1) {
        EXPECT_EQ(run.firstChange, source.find(search));
        EXPECT_EQ(run.output.compare(0, run.firstChange, source.substr(0, run.firstChange)), 0);
    }
}

// For a case run in one read mode. Where several modes share a case, the caller passes the
// reference in, since it does not depend on the reads and need not be computed again.
void expectSameAsReference(std::string_view source, std::string_view search,
                           std::string_view replace, Reads reads) {
    expectSameAsReference(source, search, replace, reads, runReference(source, search, replace));
}

// ---------------------------------------------------------------------------------------------
// Named cases

struct NamedCase {
    std::string name;
    std::string source;
    std::string search;
    std::string replace;
    std::string expected;
    std::int64_t count;
    // Follows from the count alone, so a filler in front does not change it: none up to 1201
    // replacements, the first at 1202, then one more after every further 20000, which makes three
    // at 41202.
    int yields;
};

// With two copies in a row, FF at the end of the first meets 00 at the start of the second, which
// is the one occurrence of FF 00 in that case.
std::string allByteValues() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::vector<NamedCase> namedCases() {
    // For "abc" the first chunk has 3 + 1024 = 1027 bytes, offsets 0 to 1026. Behind 1025 dashes
    // the text takes offsets 1025 to 1027, so its last byte falls outside that chunk.
    const std::string dashes(1025, '-');
    const std::string long1024 = [] {
        std::string text;
        for (int i = 0; i < 1024; ++i) {
            // i * 7 / 3 is even for i = 0, 1, 2 and odd for 3, 4, 5, and so on, so the text
            // repeats "aaabbb". Shifted by six it matches itself for a long way, which makes long
            // partial matches.
            text += "ab"[(i * 7 / 3) % 2];
        }
        return text;
    }();
    const std::string bytes = allByteValues();
    // The literals with the suffix s keep their zero bytes; without it the string would end at the
    // first one.
    return {
        {"empty source", "", "a", "b", "", 0, 0},
        {"empty search copies", "ab\0c"s, "", "x", "ab\0c"s, 0, 0},
        {"aa over aaa: third a passes", "aaa", "aa", "X", "Xa", 1, 0},
        {"a to aa over aaa: no rescan", "aaa", "a", "aa", "aaaaaa", 3, 0},
        {"empty replace deletes", "xaybxab", "ab", "", "xaybx", 1, 0},
        {"occurrences only, empty replace", "abababab", "ab", "", "", 4, 0},
        {"every byte value passes through", bytes + bytes, "\xFF\x00"s, "<>",
         bytes.substr(0, 255) + "<>" + bytes.substr(1), 1, 0},
        {"NUL in search and replace", "a\0\0b\0"s, "\0"s, "\0\0"s, "a\0\0\0\0b\0\0"s, 3, 0},
        {"occurrence across the first chunk end", dashes + "abc" + "--", "abc", "X", dashes + "X--",
         1, 0},
        {"source of exactly L + 1024 bytes", std::string(1026, 'a'), "aa", "b",
         std::string(513, 'b'), 513, 0},
        {"search of 1024 bytes across 2048", std::string(2000, '-') + long1024 + "-", long1024, "Z",
         std::string(2000, '-') + "Z-", 1, 0},
        {"search of 1024 bytes, carry after a replacement",
         std::string(1500, '-') + long1024 + long1024 + "-", long1024, "Z",
         std::string(1500, '-') + "ZZ-", 2, 0},
        {"1201 replacements: no yield", std::string(1201, 'a'), "a", "b", std::string(1201, 'b'),
         1201, 0},
        {"1202 replacements: one yield", std::string(1202, 'a'), "a", "b", std::string(1202, 'b'),
         1202, 1},
        {"21201 replacements: one yield", std::string(21201, 'a'), "a", "", "", 21201, 1},
        {"21202 replacements: two yields", std::string(21202, 'a'), "a", "", "", 21202, 2},
        {"41202 replacements, two bytes each: three yields", std::string(2 * 41202, 'a'), "aa", "x",
         std::string(41202, 'x'), 41202, 3},
    };
}

// Each case runs as it stands and behind fillers that move it across a chunk end and across the
// end of the first read buffer; the filler byte occurs in no search text.
TEST(ReplaceEngine, NamedCasesAtSeveralPositions) {
    // The last filler leaves room for three bytes in the first read buffer, so a longer case is
    // split between two fills.
    const std::size_t fillers[] = {0, 1, 1023, 1500, kReadBuffer - 3};
    for (const NamedCase& test : namedCases()) {
        // A search text with a '.' could find an occurrence in the filler, which the expected text
        // and count do not allow for.
        ASSERT_EQ(test.search.find('.'), std::string::npos);
        for (const std::size_t filler : fillers) {
            SCOPED_TRACE(test.name + " behind " + std::to_string(filler) + " filler bytes");
            const std::string source = std::string(filler, '.') + test.source;
            const std::string expected = std::string(filler, '.') + test.expected;
            const ReferenceRun reference = runReference(source, test.search, test.replace);
            // The reference is held against the values written by hand before the engine is. A
            // mistake in the reference thus ends the test here and cannot pass as agreement
            // between the two.
            ASSERT_EQ(reference.output, expected);
            ASSERT_EQ(reference.count, test.count);
            ASSERT_EQ(yieldsIn(reference.hookTrace), test.yields);
            for (const Reads reads : kAllReads) {
                expectSameAsReference(source, test.search, test.replace, reads, reference);
            }
        }
    }
}

TEST(ReplaceEngine, EmptySourceWritesNothingAndSetsNoStatus) {
    RecordingHooks hooks;
    const EngineRun run = runEngine("", "a", "b", Reads::Whole, hooks);
    EXPECT_EQ(run.result.count, 0);
    EXPECT_FALSE(run.result.aborted);
    // Not even a write of zero bytes may reach the sink.
    EXPECT_EQ(run.writes, 0);
    EXPECT_EQ(hooks.trace, "");
}

TEST(ReplaceEngine, StatusOncePerChunkFromTheFirstReplacementOn) {
    // Chunks of 1027 bytes with carries of 2: 4000 bytes make 4 chunks, the first match lies in
    // the second one.
    std::string source(4000, '-');
    // Replaces three dashes, so the size stays 4000. The second chunk starts at 1027 - 2 = 1025
    // and reaches to 2051, so offset 1500 lies in it: the first of the four chunks sets no status,
    // the other three do.
    source.replace(1500, 3, "abc");
    const ReferenceRun reference = runReference(source, "abc", "x");
    ASSERT_EQ(reference.chunks, 4);
    ASSERT_EQ(reference.hookTrace, "SSS");
    for (const Reads reads : kAllReads) {
        expectSameAsReference(source, "abc", "x", reads, reference);
    }
}

// ---------------------------------------------------------------------------------------------
// Agreement with the reference over generated input

// A search text over `alphabet` of the given length.
std::string randomText(std::mt19937& random, std::string_view alphabet, std::size_t size) {
    // Both bounds are inclusive, hence the - 1. The alphabet must not be empty, as the bound would
    // then wrap; a size of 0 is allowed and gives an empty text.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += alphabet[pick(random)];
    }
    return text;
}

// A source made of whole occurrences, cut-off pieces of them and short random runs, so that
// occurrences, near-misses and partial matches land at every kind of offset.
std::string sourceAround(std::mt19937& random, std::string_view search, std::string_view alphabet,
                         std::size_t size) {
    std::string source;
    std::uniform_int_distribution<int> kind(0, 3);
    while (source.size() < size) {
        // The cut may be 0 or the full length, so a piece can also be empty or a whole occurrence.
        // With an empty search text only the default branch adds anything, and the loop goes on
        // until that branch has filled the source.
        const std::size_t cut =
            search.empty() ? 0
                           : std::uniform_int_distribution<std::size_t>(0, search.size())(random);
        switch (kind(random)) {
            case 0:
                source += search;
                break;
            case 1:
                source += search.substr(0, cut);
                break;
            case 2:
                source += search.substr(cut);
                break;
            default:
                source += randomText(random, alphabet,
                                     std::uniform_int_distribution<std::size_t>(1, 12)(random));
        }
    }
    // The last piece can run past the wanted size. Cutting it back gives the exact size and may
    // leave half an occurrence at the end.
    source.resize(size);
    return source;
}

TEST(ReplaceEngineAgainstReference, ShortSearchTextsOverSmallAlphabets) {
    std::mt19937 random(2024);
    const std::string_view alphabets[] = {"ab", "abc", "a\0b"sv};
    // The round number picks the alphabet, the length and the kind of source. As 9 is a multiple
    // of 3, an alphabet always meets the same lengths: "ab" gets 0, 3 and 6, "abc" gets 1, 4 and
    // 7, the one with the zero byte 2, 5 and 8.
    for (int round = 0; round < 300; ++round) {
        const std::string_view alphabet = alphabets[round % 3];
        const std::size_t length = static_cast<std::size_t>(round % 9);  // 0 to 8
        const std::string search = randomText(random, alphabet, length);
        const std::string replace =
            randomText(random, alphabet, std::uniform_int_distribution<std::size_t>(0, 3)(random));
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 6000)(random);
        const std::string source = round % 2 == 0 ? randomText(random, alphabet, size)
                                                  : sourceAround(random, search, alphabet, size);
        SCOPED_TRACE("round " + std::to_string(round) + ", search length " +
                     std::to_string(length));
        const ReferenceRun reference = runReference(source, search, replace);
        // Checks the chunk loop of the reference against a second helper first, so that the engine
        // is not measured by an output on which the two differ.
        ASSERT_EQ(reference.output, testing::replaceEverywhere(source, search, replace));
        expectSameAsReference(source, search, replace,
                              round % 3 == 0 ? Reads::OneByte : Reads::RandomSizes, reference);
        expectSameAsReference(source, search, replace, Reads::Whole, reference);
    }
}

// Sources longer than a few read buffers, so that occurrences and carries also fall on the
// buffer ends, with enough replacements for several yields.
TEST(ReplaceEngineAgainstReference, LongSourcesAcrossReadBuffers) {
    std::mt19937 random(99);
    const std::size_t lengths[] = {1, 2, 3, 8, 1023, 1024};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE("search length " + std::to_string(length));
        const std::string search = randomText(random, "ab", length);
        // The 777 bytes keep the source from being a whole number of read buffers long.
        const std::string source = sourceAround(random, search, "ab", 3 * kReadBuffer + 777);
        const ReferenceRun reference = runReference(source, search, "xyz");
        ASSERT_EQ(reference.output, testing::replaceEverywhere(source, search, "xyz"));
        expectSameAsReference(source, search, "xyz", Reads::RandomSizes, reference);
        expectSameAsReference(source, search, "", Reads::Whole);
    }
}

// One occurrence at every offset around the end of the first chunk, then a second one at
// offsets around where the carry after the first puts the next chunk end.
TEST(ReplaceEngineAgainstReference, OccurrencesAcrossEveryChunkEnd) {
    std::mt19937 random(5);
    const std::size_t lengths[] = {1, 2, 3, 8, 1023, 1024};
    for (const std::size_t length : lengths) {
        // For length 1 the random part is empty and the text is just "a".
        const std::string search = "a" + randomText(random, "ab", length - 1);
        const std::size_t chunk = length + kChunkBase;
        std::vector<std::size_t> firstOffsets;
        // Starts where the occurrence ends one byte before the chunk does, and goes on to one byte
        // past the first offset of the next chunk. For length 3 the chunk has 1027 bytes and the
        // offsets are 1023 to 1028.
        for (std::size_t offset = chunk - length - 1; offset <= chunk + 1; ++offset) {
            // Short texts keep every offset. For the two long ones only the offsets near both ends
            // and the multiples of 97 between them remain: for length 1024 these are 1023 to 1026,
            // then 1067, 1164 and so on, and finally 2044 to 2049.
            if (length < 1000 || offset <= chunk - length + 2 || offset + 3 >= chunk - 1 ||
                offset % 97 == 0) {
                firstOffsets.push_back(offset);
            }
        }
        const std::size_t gaps[] = {0, 1, 2, 1023, 1024, 1025, length + 1023, length + 1024};
        for (const std::size_t first : firstOffsets) {
            for (const std::size_t gap : gaps) {
                SCOPED_TRACE("length " + std::to_string(length) + ", first at " +
                             std::to_string(first) + ", gap " + std::to_string(gap));
                std::string source(first, '.');
                // A gap of 0 puts the two occurrences side by side, so the second has to be found
                // right behind the first. The dots at the end make sure that more chunks follow,
                // whatever the gap.
                source += search + std::string(gap, '.') + search + std::string(2 * chunk, '.');
                expectSameAsReference(source, search, "<>", Reads::Whole);
            }
        }
    }
}

// The same at the end of the first read buffer.
TEST(ReplaceEngineAgainstReference, OccurrencesAcrossTheReadBufferEnd) {
    std::mt19937 random(6);
    const std::size_t lengths[] = {2, 8, 1024};
    for (const std::size_t length : lengths) {
        const std::string search = randomText(random, "ab", length);
        // In order: the occurrence ends one byte before the buffer's last byte, ends on that byte,
        // has its last byte in the next fill, is split in the middle, has just its first byte in
        // the buffer, or starts with the next fill.
        const std::size_t starts[] = {kReadBuffer - length - 1, kReadBuffer - length,
                                      kReadBuffer - length + 1, kReadBuffer - length / 2,
                                      kReadBuffer - 1,          kReadBuffer};
        for (const std::size_t start : starts) {
            SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(start));
            std::string source(start, '.');
            // The pair checks that a second occurrence directly behind the edge is not lost. The
            // one at the very end has no byte after it that could bring on another chunk.
            source += search + search + std::string(kReadBuffer, '.') + search;
            const ReferenceRun reference = runReference(source, search, "-");
            expectSameAsReference(source, search, "-", Reads::Whole, reference);
            expectSameAsReference(source, search, "-", Reads::OneByte, reference);
        }
    }
}

// Adjacent occurrences of a one-byte search text are replaced many at a time, and occurrences
// behind short text on local state; both must stop where a chunk ends, where a yield is due and
// where the staging buffer is full, and go on behind them.
TEST(ReplaceEngineAgainstReference, RunsOfOneByteOccurrences) {
    std::mt19937 random(8);
    // Runs of 0 to 200 occurrences behind gaps of 1 to 40 bytes, or now and then 1000 to 1100
    // (some copied, some borrowed); enough of them for several yields and staging buffers.
    std::string mixed;
    while (mixed.size() < 3 * kReadBuffer) {
        mixed += std::string(std::uniform_int_distribution<std::size_t>(0, 200)(random), 'a');
        const bool longGap = std::uniform_int_distribution<int>(0, 30)(random) == 0;
        mixed +=
            std::string(longGap ? std::uniform_int_distribution<std::size_t>(1000, 1100)(random)
                                : std::uniform_int_distribution<std::size_t>(1, 40)(random),
                        '.');
    }
    const std::string onlyA(3 * kReadBuffer + 5, 'a');
    const std::string replaces[] = {
        "", "b", "bb", std::string(32, 'r'), std::string(33, 'r'), std::string(1024, 'r')};
    for (const std::string& replace : replaces) {
        SCOPED_TRACE("replace text of " + std::to_string(replace.size()) + " bytes");
        for (std::string source : {mixed, onlyA}) {
            // A long replace text over fewer bytes: still many chunks, yields and full staging
            // buffers, without an output of hundreds of MiB.
            source.resize(replace.size() > 64 ? 50000 : source.size());
            const ReferenceRun reference = runReference(source, "a", replace);
            expectSameAsReference(source, "a", replace, Reads::Whole, reference);
            expectSameAsReference(source, "a", replace, Reads::RandomSizes, reference);
        }
    }
}

// The output goes to the sink as spans borrowed from the read buffer (long pieces) and copies
// (short ones), handed over before the buffer is refilled. Each case puts a piece on an edge of
// the read buffer; "." occurs in no search text, and runs of it are longer than any copied piece.
struct SpanEdgeCase {
    std::string name;
    std::string source;
    std::string search;
    std::string replace;
};

std::vector<SpanEdgeCase> spanEdgeCases() {
    // Exactly one buffer long, so cutting k dots off makes the next text start k bytes before the
    // edge: dots.substr(2) + "abcd" leaves "ab" in the first fill and "cd" for the second.
    const std::string dots(kReadBuffer, '.');
    // 3000 bytes, far longer than the search texts here. In the last case it replaces each of 2500
    // bytes, so 7500000 bytes go out for a source that fits into one buffer.
    const std::string longReplace = [] {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            text += "0123456789";
        }
        return text;
    }();
    // Occurrences at gaps of 3 and of 1500 bytes in turn, over several buffers.
    const std::string mixedGaps = [] {
        std::string text;
        for (int i = 0; text.size() < 3 * kReadBuffer; ++i) {
            text += std::string(i % 2 == 0 ? 3 : 1500, '.') + "ab";
        }
        return text;
    }();
    return {
        {"passed span ends at the buffer's last byte", dots + "x" + dots.substr(0, 2000), "x", "y"},
        {"occurrence ends at the buffer's last byte", dots.substr(3) + "abc" + dots.substr(0, 1500),
         "abc", "XYZW"},
        {"occurrence across the roll", dots.substr(2) + "abcd" + dots.substr(0, 3000), "abcd", "R"},
        {"long replace text across the roll", dots.substr(2) + "abcd" + dots.substr(0, 3000),
         "abcd", longReplace},
        {"empty replace text across the roll", dots.substr(2) + "abcd" + dots.substr(0, 3000),
         "abcd", ""},
        {"empty replace text, every byte an occurrence", std::string(kReadBuffer + 7, 'a'), "a",
         ""},
        {"source of exactly one buffer, occurrence at its end", dots.substr(2) + "ab", "ab", "XYZ"},
        {"source of exactly one buffer, no occurrence", dots, "ab", "XYZ"},
        {"source of exactly one buffer, empty search", dots, "", "XYZ"},
        {"short and long pieces in turn", mixedGaps, "ab", "<>"},
        {"long replace text for every byte", std::string(2500, 'a'), "a", longReplace},
    };
}

TEST(ReplaceEngineSpans, PiecesOnTheReadBufferEdges) {
    for (const SpanEdgeCase& test : spanEdgeCases()) {
        SCOPED_TRACE(test.name);
        const ReferenceRun reference = runReference(test.source, test.search, test.replace);
        ASSERT_EQ(reference.output,
                  testing::replaceEverywhere(test.source, test.search, test.replace));
        for (const Reads reads : kAllReads) {
            expectSameAsReference(test.source, test.search, test.replace, reads, reference);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Escape

// Dense occurrences over a few read buffers: many polls, many chunks, several yields.
std::string denseSource() {
    // In random text of two letters about one pair in four is "ab", so 786432 bytes hold roughly
    // 196000 occurrences, enough for about ten yields. The fixed seed gives every caller the same
    // text.
    std::mt19937 random(3);
    return randomText(random, "ab", 3 * kReadBuffer);
}

TEST(ReplaceEngineEscape, AnsweredNoChangesNothing) {
    const std::string source = denseSource();
    RecordingHooks quiet;
    const EngineRun undisturbed = runEngine(source, "ab", "xyz", Reads::Whole, quiet);

    for (const int every : {1, 3}) {
        SCOPED_TRACE("pressed on every " + std::to_string(every) + ". poll");
        RecordingHooks pressed;
        pressed.pressedOnPoll = [every](int poll) { return poll % every == 0; };
        // The undisturbed run used whole reads and this one uses random sizes, so neither the
        // answered questions nor the reads may show in the result.
        const EngineRun run = runEngine(source, "ab", "xyz", Reads::RandomSizes, pressed);
        EXPECT_FALSE(run.result.aborted);
        EXPECT_EQ(run.result.count, undisturbed.result.count);
        EXPECT_TRUE(run.output == undisturbed.output);
        EXPECT_EQ(pressed.trace, quiet.trace);
        // Without this, a run that did not poll at all would pass the next check with 0 questions
        // for 0 polls.
        EXPECT_GT(pressed.questions, 0);
        // Polls are numbered from 1, so with 3 the polls 3, 6, 9 ask, which is the number of polls
        // divided by 3 and rounded down.
        EXPECT_EQ(pressed.questions, pressed.polls / every);
    }
}

TEST(ReplaceEngineEscape, AnsweredYesStopsAtOnce) {
    const std::string source = denseSource();
    const ReferenceRun reference = runReference(source, "ab", "xyz");
    for (const int pressedPoll : {1, 2, 7, 40}) {
        SCOPED_TRACE("pressed on poll " + std::to_string(pressedPoll));
        RecordingHooks hooks;
        hooks.pressedOnPoll = [pressedPoll](int poll) { return poll == pressedPoll; };
        hooks.answerYes = [](int) { return true; };
        const EngineRun run = runEngine(source, "ab", "xyz", Reads::Whole, hooks);
        ASSERT_TRUE(run.result.aborted);
        // The poll that was answered with yes has to be the last one, and callsAfterAbort below
        // asks the same of the other hooks.
        EXPECT_EQ(hooks.polls, pressedPoll);
        EXPECT_EQ(hooks.questions, 1);
        EXPECT_EQ(hooks.callsAfterAbort, 0);
        const std::int64_t count = run.result.count;
        EXPECT_LT(count, reference.count);

        // What happened up to the abort is what the chunk loop does up to that count: every
        // status set before the count-th replacement, none after the next one.
        const auto& statusCounts = reference.statusCounts;
        // A status set at exactly `count` may fall before or after the abort, so a range is
        // allowed. With status counts 5, 9, 9, 14 and an abort at 9, between 1 and 3 calls are
        // right. The binary searches need sorted values, which holds because the count does not
        // fall during a run.
        const auto before = std::lower_bound(statusCounts.begin(), statusCounts.end(), count);
        const auto upTo = std::upper_bound(statusCounts.begin(), statusCounts.end(), count);
        EXPECT_GE(statusCallsIn(hooks.trace), before - statusCounts.begin());
        EXPECT_LE(statusCallsIn(hooks.trace), upTo - statusCounts.begin());
        // No yield is due below the first mark, one at the mark, and one more for each full
        // distance after it. Unlike the status calls this number is exact.
        const std::int64_t yieldsDue =
            count < kFirstYieldMark ? 0 : 1 + (count - kFirstYieldMark) / kYieldDistance;
        EXPECT_EQ(yieldsIn(hooks.trace), yieldsDue);
        // Only asks that the output is a beginning of the full one; how much of it has reached the
        // target by the abort is left open.
        EXPECT_EQ(reference.output.compare(0, run.output.size(), run.output), 0)
            << "the target holds something the run would not have written";
    }
}

// The poll is cheap, but one per byte would still cost more than the scan itself; and a long
// stretch without occurrences must still be polled.
TEST(ReplaceEngineEscape, PolledBetweenSpansNotPerByte) {
    struct PollCase {
        const char* name;
        std::string source;
        std::string search;
    };
    const std::size_t size = 4 * kReadBuffer;
    const std::vector<PollCase> cases = {
        {"every byte an occurrence", std::string(size, 'a'), "a"},
        {"no occurrence", std::string(size, 'a'), "b"},
        {"empty search", std::string(size, 'a'), ""},
        {"a few occurrences", denseSource(), "abba"},
    };
    for (const PollCase& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingHooks hooks;
        // One-byte reads make over a million reads for the largest source, so a poll for each read
        // would break the upper limit as surely as one for each byte.
        runEngine(test.source, test.search, "x", Reads::OneByte, hooks);
        // Allows for 1024 bytes kept from one fill to the next, which leaves that much less room
        // for new ones. For 1048576 bytes this gives 5 fills, and so between 4 and 256 + 5 = 261
        // polls.
        const std::size_t buffers = test.source.size() / (kReadBuffer - 1024) + 1;
        EXPECT_GE(static_cast<std::size_t>(hooks.polls), test.source.size() / kReadBuffer);
        EXPECT_LE(static_cast<std::size_t>(hooks.polls), test.source.size() / 4096 + buffers);
    }
}

// ---------------------------------------------------------------------------------------------
// Reading and writing

TEST(ReplaceEngineFiles, TargetIsWrittenInLargePieces) {
    const std::string source(4 * kReadBuffer, 'a');
    RecordingHooks hooks;
    const EngineRun run = runEngine(source, "a", "bb", Reads::OneByte, hooks);
    ASSERT_EQ(run.output, std::string(2 * source.size(), 'b'));
    // The output is 2097152 bytes long, so at most 512 writes are allowed, an average of 4096
    // bytes or more, although the source came in byte by byte.
    EXPECT_LE(static_cast<std::size_t>(run.writes), run.output.size() / 4096);
}

// Output made of short pieces only is handed over in lists of exactly 256 KiB, the last one
// excepted: a file system keeps such writes at such offsets in large pages.
TEST(ReplaceEngineFiles, CopiedOutputGoesInWholeBuffers) {
    const std::string source = denseSource();
    // Calls replaceAll() directly because EngineRun does not carry the list sizes.
    StringSource input(source, Reads::RandomSizes);
    StringSink target;
    RecordingHooks hooks;
    replaceAll(input, target, "ab", "xyz", hooks);
    // Ensures that at least two lists are left to check once the last one, which may be shorter,
    // is taken off.
    ASSERT_GE(target.listSizes.size(), 3u);
    target.listSizes.pop_back();
    for (const std::size_t size : target.listSizes) {
        EXPECT_EQ(size, kReadBuffer);
    }
}

TEST(ReplaceEngineFiles, WriteFailurePropagates) {
    const std::string source = denseSource();
    // The sink refuses the very first byte, runs full early, or takes a first list of 256 KiB and
    // fails on a later one, when output has already been accepted.
    for (const std::size_t failAfter : {std::size_t{0}, std::size_t{100}, kReadBuffer + 5}) {
        SCOPED_TRACE("target full after " + std::to_string(failAfter) + " bytes");
        StringSource input(source, Reads::Whole);
        StringSink target(failAfter);
        RecordingHooks hooks;
        try {
            replaceAll(input, target, "ab", "xyz", hooks);
            // Reached only if nothing was thrown. The handler takes a FileError alone and compares
            // its whole text, so the engine has to let the error through without rewording it.
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_STREQ(error.what(),
                         "Fehler beim Schreiben der Datei \"ziel.txt\": Kein Speicherplatz");
        }
    }
}

TEST(ReplaceEngineFiles, ReadFailurePropagates) {
    const std::string source = denseSource();
    // The read fails at once, after a single byte, or five bytes into the second buffer's worth of
    // data, when the engine has already had a full buffer to work on.
    for (const std::size_t failAfter : {std::size_t{0}, std::size_t{1}, kReadBuffer + 5}) {
        SCOPED_TRACE("read fails after " + std::to_string(failAfter) + " bytes");
        StringSource input(source, Reads::RandomSizes, failAfter);
        StringSink target;
        RecordingHooks hooks;
        try {
            replaceAll(input, target, "ab", "xyz", hooks);
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_STREQ(error.what(), "Fehler beim Lesen der Datei \"quelle.txt\": E/A-Fehler");
        }
    }
}

}  // namespace
}  // namespace trelvo
