#include "core/replace_engine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/searcher.h"
#include "core/uninitialised_buffer.h"

namespace trelvo {

namespace {

// The source is read in buffers of this size; only the tail of fewer than L bytes that might
// begin an occurrence is kept when the buffer rolls over.
constexpr std::size_t kReadBufferSize = std::size_t{256} * 1024;
// The output is handed to the sink as a list of spans: long stretches of text between two
// occurrences are not copied but borrowed from the read buffer, so a sink that writes the list
// in one system call (writev) copies them only once more, into the system. A list holds at most
// this many spans, as many as one writev takes on Linux.
constexpr std::size_t kSpansPerWrite = 1024;
// Shorter pieces (replace texts, the text between two close occurrences) are copied into a
// staging buffer instead: the system's work per span outweighs copying a piece of this size. On
// the German text of bench/ (an occurrence every 115 bytes) spans of 64 bytes and more made the
// target on tmpfs about 15 % slower than copying; from 512 to 4096 no difference showed.
constexpr std::size_t kLargestCopiedPiece = 1024;
// Copied pieces are handed over in full staging buffers, so that a file gets writes of whole
// 256 KiB at offsets of whole 256 KiB: ext4 then keeps the file's pages in large folios; writes
// that end elsewhere (258 048 bytes each, say) cost it a quarter more system time.
constexpr std::size_t kStagingSize = std::size_t{256} * 1024;
// Bytes that may be read behind a piece and written behind the staged ones: pieces of up to
// this size are copied in one move of fixed size.
constexpr std::size_t kCopySlack = 32;
// The Escape key is polled after about this many bytes of the scan, at the next occurrence or
// at the end of the read buffer, and at least once per read buffer. A step of the scan (a byte
// passed or an occurrence replaced) covers at least one byte, so a poll comes at least as often
// as once per this many steps would make it.
constexpr std::size_t kStepsPerPoll = 4096;

// Collects the pieces of output (spans passed through, replace texts) into lists of spans.
// Borrowed bytes must stay in place until flush(), which the run calls before it reuses its read
// buffer; pieces that are copied must have kCopySlack readable bytes behind them.
class SpanGatherer {
  public:
    explicit SpanGatherer(ByteSink& target)
        : target_(target),
          spans_(new ByteSpan[kSpansPerWrite]),
          staging_(new char[kStagingSize + kCopySlack]) {}

    void append(const char* data, std::size_t size) {
        if (size <= kLargestCopiedPiece) {
            stage(data, size);
        } else {
            borrow(data, size);
        }
    }

    void firstChangeAt(std::uint64_t offset) { target_.firstChangeAt(offset); }

    // The staging buffer's free part, for a caller that copies pieces itself: it may write up
    // to stagingEnd() + kCopySlack and tells stagedUpTo() where its pieces end.
    char* stagingNext() const { return staging_.get() + staged_; }
    const char* stagingEnd() const { return staging_.get() + kStagingSize; }
    void stagedUpTo(const char* next) { staged_ = static_cast<std::size_t>(next - staging_.get()); }

    // Before the read buffer is reused: spans that borrow from it go out now; copied pieces
    // wait until the staging buffer is full.
    void releaseBorrowed() {
        if (borrowed_) {
            flush();
        }
    }

    void flush() {
        endStagedSpan();
        const std::size_t count = count_;
        // Emptied first: after a failure the run ends and nothing must be written twice.
        count_ = 0;
        staged_ = 0;
        stagedSpanStart_ = 0;
        borrowed_ = false;
        if (count > 0) {
            target_.writeSpans(spans_.get(), count);
        }
    }

  private:
    void stage(const char* data, std::size_t size) {
        if (size <= kCopySlack && size <= kStagingSize - staged_) [[likely]] {
            std::memcpy(staging_.get() + staged_, data, kCopySlack);
            staged_ += size;
            return;
        }
        while (size > kStagingSize - staged_) {
            const std::size_t room = kStagingSize - staged_;
            std::memcpy(staging_.get() + staged_, data, room);
            staged_ = kStagingSize;
            flush();
            data += room;
            size -= room;
        }
        std::memcpy(staging_.get() + staged_, data, size);
        staged_ += size;
    }

    void borrow(const char* data, std::size_t size) {
        // Two spans are added here, and one slot stays free for the staged span that flush()
        // ends.
        if (count_ + 3 > kSpansPerWrite) {
            flush();
        }
        endStagedSpan();
        spans_[count_++] = {data, size};
        borrowed_ = true;
    }

    // The bytes staged since the last borrowed span become one span of their own.
    void endStagedSpan() {
        if (staged_ == stagedSpanStart_) {
            return;
        }
        spans_[count_++] = {staging_.get() + stagedSpanStart_, staged_ - stagedSpanStart_};
        stagedSpanStart_ = staged_;
    }

    ByteSink& target_;
    std::unique_ptr<ByteSpan[]> spans_;
    std::size_t count_ = 0;
    std::unique_ptr<char[]> staging_;
    std::size_t staged_ = 0;
    std::size_t stagedSpanStart_ = 0;
    bool borrowed_ = false;  // a span since the last flush points outside the staging buffer
};

// The status line is set once per chunk of the run, a chunk being L + 1024 bytes of the source
// (the last one shorter) that starts where the previous one left its carry: behind the
// previous chunk's last replacement when that replacement reaches into the chunk's last L - 1
// bytes, else at those last L - 1 bytes (at the chunk's end for L <= 1). The source is not read
// in such small pieces, so the tracker follows where the chunks begin and end in the stream and
// sets the status when a chunk is over: before the first replacement that lies beyond it, or at
// the end of the source. Status and replacements thus come in the same order as chunk by chunk.
class ChunkTracker {
  public:
    ChunkTracker(std::size_t searchLength, EngineHooks& hooks)
        : searchLength_(searchLength), end_(searchLength + kChunkBase), hooks_(hooks) {}

    // Before an occurrence at `start` is counted: ends every chunk it does not fit into, then
    // notes where it ends. One compare and one store per occurrence.
    void beforeReplacement(std::uint64_t start, std::int64_t count) {
        if (start + searchLength_ > end_) [[unlikely]] {
            endChunksBefore(start, count);
        }
        lastReplacementEnd_ = start + searchLength_;
    }

    // At the end of a source of `sourceSize` bytes (more than 0): ends the remaining chunks,
    // the last one included.
    void finish(std::uint64_t sourceSize, std::int64_t count) {
        if (count == 0) {
            return;  // no chunk would say anything
        }
        while (end_ < sourceSize) {
            endChunk(count);
        }
        hooks_.showReplacingStatus();
    }

    // Where the current chunk ends in the source: an occurrence that ends at or before it
    // needs no call of beforeReplacement() other than the note of where it ends.
    std::uint64_t end() const { return end_; }
    std::uint64_t lastReplacementEnd() const { return lastReplacementEnd_; }
    void noteReplacementEnd(std::uint64_t end) { lastReplacementEnd_ = end; }

  private:
    void endChunksBefore(std::uint64_t start, std::int64_t count) {
        while (start + searchLength_ > end_) {
            endChunk(count);
        }
    }

    void endChunk(std::int64_t count) {
        if (count > 0) {
            hooks_.showReplacingStatus();
        }
        std::uint64_t nextStart = end_;
        if (searchLength_ > 1) {
            // A replacement of an earlier chunk ended at or before this chunk's start, which lies
            // before the chunk's last L - 1 bytes: only one in this chunk can move the start.
            nextStart = std::max(end_ - (searchLength_ - 1), lastReplacementEnd_);
        }
        end_ = nextStart + searchLength_ + kChunkBase;
    }

    const std::uint64_t searchLength_;
    std::uint64_t end_;
    std::uint64_t lastReplacementEnd_ = 0;  // in the source; 0 before the first replacement
    EngineHooks& hooks_;
};

// The replace text followed by the slack that a copy of fixed size may read.
std::string paddedForCopies(std::string_view replace) {
    std::string padded(replace);
    padded.append(kCopySlack, '\0');
    return padded;
}

// A run of adjacent occurrences of a one-byte search text gets this many replace texts in one
// copy, when they are short enough.
constexpr std::size_t kRunTexts = 64;
constexpr std::size_t kLongestRunText = kCopySlack;

// The replace text kRunTexts times over, or empty when it is too long for that.
std::string repeatedForRuns(std::string_view replace) {
    std::string repeated;
    if (replace.size() <= kLongestRunText) {
        for (std::size_t i = 0; i < kRunTexts; ++i) {
            repeated += replace;
        }
    }
    return repeated;
}

// Copies a piece of at most kCopySlack bytes in one move of fixed size: a choice of the copy
// by the piece's length would be mispredicted piece after piece where pieces are short.
inline void copyShort(char* to, const char* from) {
    std::memcpy(to, from, kCopySlack);
}

// What the scan of one read buffer changes at each occurrence, held in local variables while
// the searcher runs: the engine's members would have to be read again after every byte that is
// copied into the staging buffer, since a store of a char may change any of them.
struct ScanState {
    char* out;            // where the next staged byte goes
    const char* outEnd;   // the end of the staging buffer
    std::size_t scanned;  // buffer bytes already passed or replaced
    std::int64_t count;
    std::int64_t yieldMark;
    std::uint64_t chunkEnd;  // in the source
    std::uint64_t lastReplacementEnd;
};

// One run over one source: a rolling read buffer, scanned span by span.
class ReplaceRun {
  public:
    ReplaceRun(ByteSource& source, ByteSink& target, std::string_view search,
               std::string_view replace, EngineHooks& hooks)
        : source_(source),
          output_(target),
          searcher_(search),
          replaceText_(paddedForCopies(replace)),
          replace_(replaceText_.data(), replace.size()),
          runText_(repeatedForRuns(replace)),
          hooks_(hooks),
          chunks_(search.size(), hooks),
          bufferSize_(std::max(kReadBufferSize, 4 * search.size())),
          buffer_(bufferSize_ + kCopySlack) {}

    EngineResult run();

  private:
    bool scanBuffer();
    std::size_t replaceQuickly(ScanState& state, std::size_t offset, std::size_t run) const;
    ScanState scanState() const;
    void keep(const ScanState& state);
    void replaceAt(std::size_t offset);
    void passThrough(std::size_t end);
    bool abortConfirmed();
    void roll();
    void fill();

    ByteSource& source_;
    SpanGatherer output_;
    const Searcher searcher_;
    const std::string replaceText_;
    const std::string_view replace_;
    const std::string runText_;
    EngineHooks& hooks_;
    ChunkTracker chunks_;

    const std::size_t bufferSize_;
    UninitialisedBuffer buffer_;     // bufferSize_ bytes for the source and the copies' slack
    std::size_t scanned_ = 0;        // buffer bytes already passed or replaced
    std::size_t filled_ = 0;         // buffer bytes read so far
    std::uint64_t bufferStart_ = 0;  // offset in the source of buffer_[0]
    bool sourceEnded_ = false;

    std::int64_t count_ = 0;
    std::int64_t yieldMark_ = kFirstYieldMark;
};

EngineResult ReplaceRun::run() {
    while (true) {
        output_.releaseBorrowed();  // the next read replaces the bytes they point to
        roll();
        fill();
        if (filled_ == 0) {
            break;  // nothing left (or an empty source)
        }
        if (!scanBuffer()) {
            return {true, count_};  // the output gathered so far is dropped with the target
        }
        if (sourceEnded_) {
            break;
        }
    }
    if (bufferStart_ + filled_ > 0) {
        chunks_.finish(bufferStart_ + filled_, count_);
    }
    output_.flush();
    return {false, count_};
}

// Replaces every occurrence that lies completely in the buffer and passes through every byte
// that can no longer begin one. False when the user confirmed an abort.
//
// Most occurrences are handled in replaceQuickly() on local state. Those that end a chunk,
// reach a yield, follow a long stretch of text or find the staging buffer full take the long
// way through replaceAt(), which does the same with the members.
bool ReplaceRun::scanBuffer() {
    const std::size_t length = searcher_.needleSize();
    const std::size_t start = scanned_;
    std::size_t nextPoll = start + kStepsPerPoll;
    bool aborted = false;
    ScanState state = scanState();
    searcher_.forEachRun(buffer_.data() + start, filled_ - start,
                         [&](std::size_t found, std::size_t run) {
                             std::size_t offset = start + found;
                             while (run > 0) {
                                 std::size_t taken = replaceQuickly(state, offset, run);
                                 if (taken == 0) [[unlikely]] {
                                     keep(state);
                                     replaceAt(offset);
                                     state = scanState();
                                     taken = 1;
                                 }
                                 offset += taken * length;
                                 run -= taken;
                             }
                             if (offset < nextPoll) [[likely]] {
                                 return true;
                             }
                             keep(state);
                             nextPoll = offset + kStepsPerPoll;
                             aborted = abortConfirmed();
                             state = scanState();
                             return !aborted;
                         });
    keep(state);
    if (aborted) {
        return false;
    }
    // Until the source ends, the last L - 1 bytes may begin an occurrence that the next read
    // completes; they stay for the next round.
    const std::size_t keepBack = sourceEnded_ || length == 0 ? 0 : length - 1;
    passThrough(std::max(scanned_, filled_ - std::min(keepBack, filled_)));
    return !abortConfirmed();
}

ScanState ReplaceRun::scanState() const {
    return {output_.stagingNext(), output_.stagingEnd(),        scanned_, count_, yieldMark_,
            chunks_.end(),         chunks_.lastReplacementEnd()};
}

void ReplaceRun::keep(const ScanState& state) {
    output_.stagedUpTo(state.out);
    scanned_ = state.scanned;
    count_ = state.count;
    chunks_.noteReplacementEnd(state.lastReplacementEnd);
}

// Replaces as many of the `run` adjacent occurrences from `offset` on as lie in the current
// chunk before the next yield, when the text before them and their replace texts are short
// enough to be copied; returns how many it took. Each taken one costs no call.
std::size_t ReplaceRun::replaceQuickly(ScanState& state, std::size_t offset,
                                       std::size_t run) const {
    const std::size_t length = searcher_.needleSize();
    const std::size_t gap = offset - state.scanned;
    const std::uint64_t at = bufferStart_ + offset;
    std::size_t taken = run;
    if (at + run * length > state.chunkEnd) [[unlikely]] {
        // Only the occurrences that end in this chunk; the first behind it ends the chunk.
        taken = state.chunkEnd < at + length ? 0 : (state.chunkEnd - at) / length;
    }
    if (state.count + static_cast<std::int64_t>(taken) >= state.yieldMark) [[unlikely]] {
        taken =
            static_cast<std::size_t>(std::max<std::int64_t>(0, state.yieldMark - 1 - state.count));
    }
    if (taken > 1 && runText_.empty()) {
        taken = 1;  // a long replace text is copied once per occurrence
    }
    const std::size_t replaced = taken * replace_.size();
    // The first occurrence goes the long way, which tells the output where the change begins.
    if (taken == 0 || state.count == 0 || gap > kLargestCopiedPiece ||
        gap + replaced > static_cast<std::size_t>(state.outEnd - state.out)) [[unlikely]] {
        return 0;
    }
    const char* from = buffer_.data() + state.scanned;
    if (gap <= kCopySlack) {
        copyShort(state.out, from);
    } else {
        std::memcpy(state.out, from, gap);
    }
    state.out += gap;
    if (taken > 1) {
        std::memcpy(state.out, runText_.data(), replaced);
    } else if (replace_.size() <= kCopySlack) {
        copyShort(state.out, replace_.data());
    } else {
        std::memcpy(state.out, replace_.data(), replaced);
    }
    state.out += replaced;
    state.count += static_cast<std::int64_t>(taken);
    state.scanned = offset + taken * length;
    state.lastReplacementEnd = bufferStart_ + state.scanned;
    return taken;
}

void ReplaceRun::replaceAt(std::size_t offset) {
    passThrough(offset);
    const std::uint64_t start = bufferStart_ + offset;
    chunks_.beforeReplacement(start, count_);
    if (count_ == 0) [[unlikely]] {
        output_.firstChangeAt(start);
    }
    ++count_;
    output_.append(replace_.data(), replace_.size());
    scanned_ = offset + searcher_.needleSize();
    if (count_ == yieldMark_) {
        hooks_.yieldToWindow();
        yieldMark_ += kYieldDistance;
    }
}

void ReplaceRun::passThrough(std::size_t end) {
    output_.append(buffer_.data() + scanned_, end - scanned_);
    scanned_ = end;
}

bool ReplaceRun::abortConfirmed() {
    return hooks_.escapePressed() && hooks_.confirmAbort();
}

// Moves the bytes not yet scanned (fewer than L) to the front of the buffer.
void ReplaceRun::roll() {
    const std::size_t tail = filled_ - scanned_;
    std::memmove(buffer_.data(), buffer_.data() + scanned_, tail);
    bufferStart_ += scanned_;
    filled_ = tail;
    scanned_ = 0;
}

// Reads until the buffer is full or the source has ended; a source may hand out its bytes in
// small pieces, and scanning only full buffers keeps the work per byte constant.
void ReplaceRun::fill() {
    while (!sourceEnded_ && filled_ < bufferSize_) {
        const std::size_t got = source_.read(buffer_.data() + filled_, bufferSize_ - filled_);
        if (got == 0) {
            sourceEnded_ = true;
        }
        filled_ += got;
    }
}

}  // namespace

EngineResult replaceAll(ByteSource& source, ByteSink& target, std::string_view search,
                        std::string_view replace, EngineHooks& hooks) {
    return ReplaceRun(source, target, search, replace, hooks).run();
}

}  // namespace trelvo
