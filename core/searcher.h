#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/searcher_kernels.h"

namespace trelvo {

// Finds the occurrences of one fixed byte string. Every byte value counts, NUL included.
//
// Two bytes of the needle that are rare in ordinary text are looked for together, at their
// distance in the needle, 16 or 32 positions at a time with vector compares where the processor
// has them (searcher_kernels.h), and each position where both agree is confirmed: on ordinary
// text that runs at memory speed. A text made of the needle's own bytes (say "bbb...ba" over
// "bbbb...") would make the confirmations quadratic, so once their work outgrows a constant
// factor of the bytes passed, the rest of the search runs as a Knuth-Morris-Pratt scan, which is
// linear whatever the text. Every way finds the same occurrences.
class Searcher {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Scans with the fastest kernel this processor runs.
    explicit Searcher(std::string_view needle);
    // Scans with the given kernel, which must run here (kernelRunsHere); the tests compare the
    // kernels with it.
    Searcher(std::string_view needle, SearchKernel kernel);

    std::size_t needleSize() const { return needle_.size(); }
    SearchKernel kernel() const { return kernel_; }

    // Offset of the first occurrence that lies completely inside data[0, size), or npos. An
    // empty needle occurs nowhere. The work is linear in size + needleSize().
    std::size_t find(const char* data, std::size_t size) const;

    // Calls onOccurrence(offset) for each occurrence that lies completely inside data[0, size),
    // leftmost first and none overlapping the one before (what find gives when it is asked again
    // behind each occurrence), until it returns false. Linear in size + needleSize() like find,
    // and without the cost of starting a search anew at every occurrence.
    template <class OnOccurrence>
    void forEach(const char* data, std::size_t size, OnOccurrence&& onOccurrence) const {
        using Callback = std::remove_reference_t<OnOccurrence>;
        scan(data, size, &onOccurrence, [](void* context, std::size_t offset) {
            return (*static_cast<Callback*>(context))(offset);
        });
    }

  private:
    using Visit = bool (*)(void* context, std::size_t offset);
    void scan(const char* data, std::size_t size, void* context, Visit visit) const;
    void scanLinear(const char* data, std::size_t size, std::size_t from, void* context,
                    Visit visit) const;
    std::size_t findLinear(const char* data, std::size_t size, std::size_t from) const;

    std::string needle_;
    SearchKernel kernel_;
    CandidateCollector collect_;
    BytePair pair_;
    // border_[i]: length of the longest proper prefix of needle_[0, i] that is also its suffix.
    std::vector<std::size_t> border_;
};

}  // namespace trelvo
