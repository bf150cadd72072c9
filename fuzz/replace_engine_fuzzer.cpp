// The replace engine against the literal chunk loop of the test support (runReference), over
// search texts of 0 to 40 bytes and now and then up to 1025, sources built around the search
// text up to past the end of the engine's first read buffer, and sources that hand out their
// bytes in pieces of every size. Each write is compared byte for byte with the reference's output
// as it arrives; at the end the count and the order of the status and yield calls must be the
// reference's. Escape answered No must change nothing; answered Yes must stop at once with a target
// that holds only what the reference wrote up to there; a failing read or write must reach the
// caller.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/replace_engine.h"
#include "fuzz/property.h"
#include "platform/interfaces/file_error.h"
#include "tests/support/recording_hooks.h"
#include "tests/support/reference_engine.h"

namespace trelvo {
namespace {

using fuzzing::require;

constexpr std::size_t kShortTextLimit = 40;
constexpr std::size_t kLongTextLimit = 1025;
constexpr std::size_t kReadBuffer = 256 * 1024;  // the engine's, to place sources around it
// Most sources span a few chunks; one in eight reaches past the first read buffer, so that
// occurrences and carries meet its end. Every byte more slows each run, and the reference is
// the slow part.
constexpr std::size_t kLargestSmallSource = 16 * 1024;
constexpr std::size_t kLargestSource = kReadBuffer + 8192;
// Up to this size the reference's output is also compared with one pass over the whole text;
// beyond it that check would cost as much as the engine, and the unit tests make it.
constexpr std::size_t kLargestSelfCheckedSource = 64 * 1024;
constexpr int kMostPieces = 48;

// Texts are drawn from a few bytes so that occurrences and near-misses are common; the bytes
// that the input does not give are made up by a generator seeded from the input.
class TextMaker {
  public:
    explicit TextMaker(FuzzedDataProvider& input)
        : input_(input), random_(input.ConsumeIntegral<std::uint32_t>()) {
        const std::size_t letters = input.ConsumeIntegralInRange(1, 5);
        alphabet_ = input.ConsumeBytesAsString(letters);
        if (alphabet_.empty() || input.ConsumeIntegralInRange(0, 15) == 15) {
            alphabet_.clear();  // every byte value
        }
    }

    std::string fromInput(std::size_t size) {
        std::string text;
        while (text.size() < size && input_.remaining_bytes() > 0) {
            text += letter(input_.ConsumeIntegral<std::uint8_t>());
        }
        return text + generated(size - text.size());
    }

    std::string generated(std::size_t size) {
        std::string text(size, '\0');
        for (char& c : text) {
            c = letter(static_cast<std::uint8_t>(random_()));
        }
        return text;
    }

    // 0 to 40 bytes, and one time in sixteen 41 to 1025.
    std::size_t textLength() {
        if (input_.ConsumeIntegralInRange(0, 15) == 15) {
            return input_.ConsumeIntegralInRange(kShortTextLimit + 1, kLongTextLimit);
        }
        return input_.ConsumeIntegralInRange<std::size_t>(0, kShortTextLimit);
    }

  private:
    char letter(std::uint8_t byte) const {
        return alphabet_.empty() ? static_cast<char>(byte) : alphabet_[byte % alphabet_.size()];
    }

    FuzzedDataProvider& input_;
    std::minstd_rand random_;
    std::string alphabet_;
};

// Whole occurrences (up to thousands in a row, for the yields), cut pieces of one, short texts
// from the input and long generated stretches, in the order the input gives.
std::string sourceAround(std::string_view search, TextMaker& maker, FuzzedDataProvider& input) {
    const bool large = input.ConsumeIntegralInRange(0, 7) == 7;
    const std::size_t largest = large ? kLargestSource : kLargestSmallSource;
    const std::size_t longestStretch = large ? kReadBuffer : 3000;
    std::string source;
    const int pieces = input.ConsumeIntegralInRange(0, kMostPieces);
    for (int i = 0; i < pieces && source.size() < largest; ++i) {
        const std::size_t cut = input.ConsumeIntegralInRange<std::size_t>(0, search.size());
        switch (input.ConsumeIntegralInRange(0, 7)) {
            case 0:
                for (int n = input.ConsumeIntegralInRange(1, 25000);
                     n > 0 && source.size() < largest; --n) {
                    source += search;
                }
                break;
            case 1:
                source += search.substr(0, cut);
                break;
            case 2:
                source += search.substr(cut);
                break;
            case 3:
                source += maker.fromInput(input.ConsumeIntegralInRange(1, 16));
                break;
            case 4:
                source +=
                    maker.generated(input.ConsumeIntegralInRange<std::size_t>(1, longestStretch));
                break;
            default:  // 5 to 7: around a chunk's length
                source += maker.generated(input.ConsumeIntegralInRange(1, 3000));
        }
    }
    source.resize(std::min(source.size(), largest));
    return source;
}

// Hands out the source in pieces of the sizes the input chose, in turn; can fail a read once
// a given number of bytes has been handed out.
class PieceSource : public ByteSource {
  public:
    PieceSource(std::string_view data, std::vector<std::size_t> pieces,
                std::optional<std::size_t> failAt)
        : data_(data), pieces_(std::move(pieces)), failAt_(failAt) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        require(capacity > 0, "the engine never asks for 0 bytes");
        if (failAt_ && next_ >= *failAt_) {
            throw FileError("Fehler beim Lesen der Datei \"quelle.txt\": Eingabe-/Ausgabefehler.");
        }
        const std::size_t end = failAt_ ? std::min(*failAt_, data_.size()) : data_.size();
        std::size_t size = std::min(capacity, end - next_);
        if (!pieces_.empty()) {
            size = std::min(size, pieces_[turn_++ % pieces_.size()]);
        }
        std::memcpy(buffer, data_.data() + next_, size);
        next_ += size;
        return size;
    }

  private:
    std::string_view data_;
    std::vector<std::size_t> pieces_;
    std::optional<std::size_t> failAt_;
    std::size_t next_ = 0;
    std::size_t turn_ = 0;
};

// Compares every write with the reference's output at the place it lands; can fail like a full
// disk once a given number of bytes has been taken.
class CheckingSink : public ByteSink {
  public:
    CheckingSink(std::string_view expected, std::optional<std::size_t> failAfter)
        : expected_(expected), failAfter_(failAfter) {}

    void write(const char* data, std::size_t size) override {
        if (failAfter_ && written_ + size > *failAfter_) {
            throw FileError(
                "Fehler beim Schreiben der Datei \"ziel.txt\": Auf dem Gerät ist kein "
                "Speicherplatz mehr verfügbar.");
        }
        require(written_ + size <= expected_.size(), "the target gets no more than the result");
        require(std::memcmp(data, expected_.data() + written_, size) == 0,
                "every byte written is the reference's byte at that place");
        written_ += size;
    }

    std::size_t written() const { return written_; }

  private:
    std::string_view expected_;
    std::optional<std::size_t> failAfter_;
    std::size_t written_ = 0;
};

struct EscapePlan {
    int pressedEvery = 0;  // Escape pressed on every n-th poll and answered No; 0: never
    int abortOnPoll = 0;   // Escape pressed on this poll and answered Yes; 0: never
};

std::vector<std::size_t> readPieces(FuzzedDataProvider& input) {
    std::vector<std::size_t> pieces(input.ConsumeIntegralInRange(0, 6));
    for (std::size_t& piece : pieces) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
                piece = 1;
                break;
            case 1:
                piece = input.ConsumeIntegralInRange(2, 16);
                break;
            case 2:
                piece = input.ConsumeIntegralInRange(17, 4096);
                break;
            default:
                piece = input.ConsumeIntegralInRange<std::size_t>(4097, 2 * kReadBuffer);
        }
    }
    return pieces;
}

std::int64_t yieldsDue(std::int64_t count) {
    return count < kFirstYieldMark ? 0 : 1 + (count - kFirstYieldMark) / kYieldDistance;
}

// An aborted run has done what the chunk loop does up to its count: every yield due, and the
// status calls of the chunks that ended before its last replacement, but none past the next.
void checkAborted(const EngineResult& result, const testing::RecordingHooks& hooks,
                  const testing::ReferenceRun& reference, int abortOnPoll) {
    require(hooks.polls == abortOnPoll, "the run stops at the poll that was answered Yes");
    require(result.count <= reference.count, "an aborted run replaces no more than a whole one");
    require(reference.hookTrace.compare(0, hooks.trace.size(), hooks.trace) == 0,
            "the calls up to the abort are the reference's first ones");
    const auto& statusCounts = reference.statusCounts;
    const auto before = std::lower_bound(statusCounts.begin(), statusCounts.end(), result.count);
    const auto upTo = std::upper_bound(statusCounts.begin(), statusCounts.end(), result.count);
    const auto statusCalls = std::count(hooks.trace.begin(), hooks.trace.end(), 'S');
    require(
        statusCalls >= before - statusCounts.begin() && statusCalls <= upTo - statusCounts.begin(),
        "the status calls of the chunks before the abort");
    require(std::count(hooks.trace.begin(), hooks.trace.end(), 'Y') == yieldsDue(result.count),
            "every yield due before the abort");
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    FuzzedDataProvider input(data, size);
    TextMaker maker(input);
    const std::string search = maker.fromInput(maker.textLength());
    const std::string replace = maker.fromInput(maker.textLength());
    const std::vector<std::size_t> pieces = readPieces(input);

    EscapePlan escape;
    std::optional<std::size_t> readFailAt;
    std::optional<std::size_t> writeFailAfter;
    const auto mode = input.ConsumeIntegralInRange(0, 9);
    const auto modeValue = input.ConsumeIntegralInRange<std::size_t>(0, 1 << 20);
    const std::string source = sourceAround(search, maker, input);

    const testing::ReferenceRun reference = testing::runReference(source, search, replace);
    require(source.size() > kLargestSelfCheckedSource ||
                reference.output == testing::replaceEverywhere(source, search, replace),
            "the reference run is one pass over the whole text");

    switch (mode) {
        case 6:
            escape.pressedEvery = static_cast<int>(modeValue % 7) + 1;
            break;
        case 7:
            escape.abortOnPoll = static_cast<int>(modeValue % 64) + 1;
            break;
        case 8:
            readFailAt = modeValue % (source.size() + 1);
            break;
        case 9:
            writeFailAfter = modeValue % (reference.output.size() + 1);
            break;
        default:
            break;  // most runs go through undisturbed
    }

    PieceSource reader(source, pieces, readFailAt);
    CheckingSink target(reference.output, writeFailAfter);
    testing::RecordingHooks hooks;
    hooks.pressedOnPoll = [escape](int poll) {
        return poll == escape.abortOnPoll ||
               (escape.pressedEvery > 0 && poll % escape.pressedEvery == 0);
    };
    hooks.answerYes = [escape](int poll) { return poll == escape.abortOnPoll; };
    EngineResult result;
    try {
        result = replaceAll(reader, target, search, replace, hooks);
    } catch (const FileError&) {
        const bool writeFailed = writeFailAfter && *writeFailAfter < reference.output.size();
        require(readFailAt || writeFailed, "a FileError only from a failing read or write");
        return 0;
    }
    // A source ends only with a read of 0 bytes, so a failing read always comes.
    require(!readFailAt, "a failing read reaches the caller");
    require(!writeFailAfter || *writeFailAfter >= reference.output.size(),
            "a failing write reaches the caller");
    require(hooks.questions == hooks.presses, "every press of Escape is asked about");
    require(hooks.callsAfterAbort == 0, "nothing is called after the abort is confirmed");
    if (result.aborted) {
        require(escape.abortOnPoll > 0, "only a Yes aborts the run");
        checkAborted(result, hooks, reference, escape.abortOnPoll);
        return 0;
    }
    require(hooks.polls < escape.abortOnPoll || escape.abortOnPoll == 0,
            "a Yes to the question aborts the run");
    require(result.count == reference.count, "the count is the reference's");
    require(target.written() == reference.output.size(), "the target holds the whole result");
    require(hooks.trace == reference.hookTrace, "status and yields come in the reference's order");
    return 0;
}
