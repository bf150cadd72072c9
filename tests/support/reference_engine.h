#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo::testing {

// What the replace run is meant to do, worked out the slow and literal way: chunks of L + 1024
// characters filled one character at a time, scanned step by step, the carry held back and cut
// from the chunk's output. The engine must agree with it in every observable respect.
struct ReferenceRun {
    std::string output;
    std::int64_t count = 0;
    // The hook calls in order: 'S' for the status line, 'Y' for a yield.
    std::string hookTrace;
    // The replacement count at each status call.
    std::vector<std::int64_t> statusCounts;
    std::int64_t steps = 0;  // scan steps, each followed by an Escape poll
    std::int64_t chunks = 0;
};

ReferenceRun runReference(std::string_view source, std::string_view search,
                          std::string_view replace);

// One left-to-right pass over the whole text replacing every leftmost, non-overlapping
// occurrence; what the chunked run must add up to.
std::string replaceEverywhere(std::string_view text, std::string_view search,
                              std::string_view replace);

}  // namespace trelvo::testing
