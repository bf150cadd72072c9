#include "core/replace_engine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/searcher.h"

namespace trelvo {

namespace {

// The source is read in buffers of this size; only the tail of fewer than L bytes that might
// begin an occurrence is kept when the buffer rolls over.
constexpr std::size_t kReadBufferSize = 256 * 1024;
// Output is gathered into pieces of this size. A sink that buffers up to this size itself (the
// file writers do) takes a full piece straight through instead of copying it once more, so the
// gatherer hands over full pieces only, the last one of the run excepted.
constexpr std::size_t kOutputBufferSize = 256 * 1024;
// The Escape key is polled after about this many scan steps (bytes passed or occurrences
// replaced), and at least once per read buffer.
constexpr std::size_t kStepsPerPoll = 4096;

// Gathers the pieces of output (spans passed through, replace texts) into full buffers.
class OutputGatherer {
  public:
    explicit OutputGatherer(ByteSink& target)
        : target_(target), pending_(new char[kOutputBufferSize]) {}

    void append(const char* data, std::size_t size) {
        while (size > kOutputBufferSize - used_) {
            const std::size_t room = kOutputBufferSize - used_;
            std::memcpy(pending_.get() + used_, data, room);
            used_ = kOutputBufferSize;
            flush();
            data += room;
            size -= room;
        }
        copy(pending_.get() + used_, data, size);
        used_ += size;
    }

    void flush() {
        if (used_ > 0) {
            target_.write(pending_.get(), used_);
            used_ = 0;
        }
    }

  private:
    // Most pieces are a few bytes (a replace text) or a few dozen (the text between two
    // occurrences): copied without a call, in two overlapping moves of fixed size.
    static void copy(char* to, const char* from, std::size_t size) {
        if (size > 32) {
            std::memcpy(to, from, size);
        } else if (size >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + size - 16, from + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    ByteSink& target_;
    std::unique_ptr<char[]> pending_;
    std::size_t used_ = 0;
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

    // Before an occurrence at `start` is counted: ends every chunk it does not fit into.
    void beforeReplacement(std::uint64_t start, std::int64_t count) {
        while (start + searchLength_ > end_) {
            endChunk(count);
        }
    }

    void afterReplacement(std::uint64_t start) {
        lastReplacementEnd_ = start + searchLength_;
        hadReplacement_ = true;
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

  private:
    void endChunk(std::int64_t count) {
        if (count > 0) {
            hooks_.showReplacingStatus();
        }
        std::uint64_t nextStart = end_;
        if (searchLength_ > 1) {
            nextStart = end_ - (searchLength_ - 1);
            if (hadReplacement_) {
                nextStart = std::max(nextStart, lastReplacementEnd_);
            }
        }
        end_ = nextStart + searchLength_ + kChunkBase;
        hadReplacement_ = false;
    }

    const std::uint64_t searchLength_;
    std::uint64_t end_;
    std::uint64_t lastReplacementEnd_ = 0;
    bool hadReplacement_ = false;
    EngineHooks& hooks_;
};

// One run over one source: a rolling read buffer, scanned span by span.
class ReplaceRun {
  public:
    ReplaceRun(ByteSource& source, ByteSink& target, std::string_view search,
               std::string_view replace, EngineHooks& hooks)
        : source_(source),
          output_(target),
          searcher_(search),
          replace_(replace),
          hooks_(hooks),
          chunks_(search.size(), hooks),
          buffer_(std::max(kReadBufferSize, 4 * search.size())) {}

    EngineResult run();

  private:
    bool scanBuffer();
    void replaceAt(std::size_t offset);
    void passThrough(std::size_t end);
    bool abortConfirmed();
    void roll();
    void fill();

    ByteSource& source_;
    OutputGatherer output_;
    const Searcher searcher_;
    const std::string_view replace_;
    EngineHooks& hooks_;
    ChunkTracker chunks_;

    std::vector<char> buffer_;
    std::size_t scanned_ = 0;        // buffer bytes already passed or replaced
    std::size_t filled_ = 0;         // buffer bytes read so far
    std::uint64_t bufferStart_ = 0;  // offset in the source of buffer_[0]
    bool sourceEnded_ = false;

    std::int64_t count_ = 0;
    std::int64_t yieldMark_ = kFirstYieldMark;
    std::size_t stepsSincePoll_ = 0;
};

EngineResult ReplaceRun::run() {
    while (true) {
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
bool ReplaceRun::scanBuffer() {
    const std::size_t length = searcher_.needleSize();
    const std::size_t start = scanned_;
    bool aborted = false;
    searcher_.forEach(buffer_.data() + start, filled_ - start, [&](std::size_t found) {
        const std::size_t offset = start + found;
        stepsSincePoll_ += offset - scanned_ + 1;
        replaceAt(offset);
        aborted = stepsSincePoll_ >= kStepsPerPoll && abortConfirmed();
        return !aborted;
    });
    if (aborted) {
        return false;
    }
    // Until the source ends, the last L - 1 bytes may begin an occurrence that the next read
    // completes; they stay for the next round.
    const std::size_t keep = sourceEnded_ || length == 0 ? 0 : length - 1;
    passThrough(std::max(scanned_, filled_ - std::min(keep, filled_)));
    return !abortConfirmed();
}

void ReplaceRun::replaceAt(std::size_t offset) {
    passThrough(offset);
    const std::uint64_t start = bufferStart_ + offset;
    chunks_.beforeReplacement(start, count_);
    ++count_;
    chunks_.afterReplacement(start);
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
    stepsSincePoll_ = 0;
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
    while (!sourceEnded_ && filled_ < buffer_.size()) {
        const std::size_t got = source_.read(buffer_.data() + filled_, buffer_.size() - filled_);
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
