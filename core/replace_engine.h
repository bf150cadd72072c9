#pragma once

#include <cstdint>
#include <string_view>

#include "platform/interfaces/byte_stream.h"

namespace trelvo {

// What the engine asks of the run while it streams: it never opens a file and never touches
// the window itself.
class EngineHooks {
  public:
    virtual ~EngineHooks() = default;
    // Called once per chunk (of search length + 1024 bytes) while the count is above 0.
    virtual void showReplacingStatus() = 0;
    // Called at the 1202nd replacement and every 20000 after it: pause and repaint.
    virtual void yieldToWindow() = 0;
    // Must be cheap: it is polled between the steps of the scan.
    virtual bool escapePressed() = 0;
    // Asked after an Escape press; true ends the run as aborted.
    virtual bool confirmAbort() = 0;
};

struct EngineResult {
    bool aborted = false;
    std::int64_t count = 0;  // 64 bits: a count past 2^31 - 1 must not wrap
};

inline constexpr std::int64_t kFirstYieldMark = 1202;
inline constexpr std::int64_t kYieldDistance = 20000;
inline constexpr std::size_t kChunkBase = 1024;

// Replaces every leftmost, non-overlapping occurrence of `search` by `replace` while copying
// `source` to `target`. An empty search text matches nothing. I/O failures propagate as
// FileError.
EngineResult replaceAll(ByteSource& source, ByteSink& target, std::string_view search,
                        std::string_view replace, EngineHooks& hooks);

}  // namespace trelvo
