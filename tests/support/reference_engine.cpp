/*
 * Computes the expected result of a chunked search and replace in plain steps, with a trace of
 * counts and hook calls. runReference joins the carry and fresh characters into a chunk, has
 * scanChunk replace within it, then trims what the next chunk scans again. The run record and the
 * yield mark go through the chunks by reference, so counts are running totals. replaceEverywhere
 * gets its result in one pass, without chunks or trace.
 */
#include "tests/support/reference_engine.h"

#include "core/replace_engine.h"

namespace trelvo::testing {

namespace {

// Reads one character at a time, with an end test after each.
class CharReader {
  public:
    explicit CharReader(std::string_view text) : text_(text) {}
    bool atEnd() const { return next_ >= text_.size(); }
    char read() { return text_[next_++]; }

  private:
    std::string_view text_;
    std::size_t next_ = 0;
};

struct ChunkScan {
    std::string output;
    std::int64_t lastMatchOffset = 0;
};

ChunkScan scanChunk(const std::string& chunk, std::string_view search, std::string_view replace,
                    std::int64_t& yieldMark, ReferenceRun& run) {
    ChunkScan scan;
    std::size_t position = 0;
    while (position < chunk.size()) {
        const std::string_view rest = std::string_view(chunk).substr(position);
        const bool match = !search.empty() && rest.front() == search.front() &&
                           rest.size() >= search.size() && rest.substr(0, search.size()) == search;
        if (match) {
            scan.output += replace;
            scan.lastMatchOffset = static_cast<std::int64_t>(position);
            position += search.size();
            ++run.count;
        } else {
            scan.output += rest.front();
            ++position;
        }
        // Tested after each step, matching or not. A step adds at most one to the count, so
        // equality cannot jump over the mark.
        if (run.count == yieldMark) {
            run.hookTrace += 'Y';
            yieldMark = run.count + kYieldDistance;
        }
        ++run.steps;
    }
    return scan;
}

}  // namespace

ReferenceRun runReference(std::string_view source, std::string_view search,
                          std::string_view replace) {
    // Signed, so that length + offset - 1 is -1 for an empty search instead of wrapping to a huge
    // value.
    const auto length = static_cast<std::int64_t>(search.size());
    const auto chunkLength = search.size() + kChunkBase;
    ReferenceRun run;
    CharReader reader(source);
    std::int64_t yieldMark = kFirstYieldMark;
    std::string carry;
    while (!reader.atEnd()) {
        std::string chunk = carry;
        while (chunk.size() < chunkLength) {
            chunk += reader.read();
            if (reader.atEnd()) {
                break;
            }
        }
        ++run.chunks;
        ChunkScan scan = scanChunk(chunk, search, replace, yieldMark, run);
        if (run.count > 0) {
            run.hookTrace += 'S';
            run.statusCounts.push_back(run.count);
        }
        if (reader.atEnd()) {
            carry.clear();
        } else if (length + scan.lastMatchOffset - 1 > static_cast<std::int64_t>(kChunkBase)) {
            // A match reaching into the last L - 1 characters shortens the carry, so replaced text
            // is not scanned again. With L = 5 the chunk has 1029 characters and that tail starts
            // at 1025; a match at 1022 ends at 1027 and leaves two characters.
            carry = chunk.substr(static_cast<std::size_t>(scan.lastMatchOffset + length));
        } else {
            carry = chunk.substr(chunk.size() - (length > 0 ? search.size() - 1 : 0));
        }
        // The carried characters ended the output as plain copies; the next chunk writes them
        // again.
        scan.output.resize(scan.output.size() - carry.size());
        run.output += scan.output;
    }
    return run;
}

std::string replaceEverywhere(std::string_view text, std::string_view search,
                              std::string_view replace) {
    // An empty search would be found at the same place forever.
    if (search.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::string_view::npos;
         at = text.find(search, from)) {
        result.append(text.substr(from, at - from));
        result.append(replace);
        from = at + search.size();
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace trelvo::testing
