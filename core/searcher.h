#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

// Finds the leftmost occurrence of one fixed byte string. Every byte value counts, NUL included.
//
// Candidates come from memchr on the needle's rarest-looking byte and are confirmed with memcmp,
// which runs at memory speed on ordinary text. A needle whose rare byte is everywhere in the text
// (say "bbb...ba" over "bbbb...") would make that quadratic, so once confirmation work outgrows
// a constant factor of the bytes passed, the rest of the search runs as a Knuth-Morris-Pratt
// scan, which is linear whatever the text. Both ways find the same leftmost occurrence.
class Searcher {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit Searcher(std::string_view needle);

    std::size_t needleSize() const { return needle_.size(); }

    // Offset of the first occurrence that lies completely inside data[0, size), or npos. An
    // empty needle occurs nowhere. The work is linear in size + needleSize().
    std::size_t find(const char* data, std::size_t size) const;

  private:
    std::size_t findWithRareByte(const char* data, std::size_t size) const;
    std::size_t findLinear(const char* data, std::size_t size, std::size_t from) const;

    std::string needle_;
    std::size_t rareIndex_ = 0;
    // border_[i]: length of the longest proper prefix of needle_[0, i] that is also its suffix.
    std::vector<std::size_t> border_;
};

}  // namespace trelvo
