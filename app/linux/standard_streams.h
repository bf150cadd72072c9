#pragma once

#include <iosfwd>
#include <memory>

namespace trelvo {

// Standard error and standard input as streams, made as the C++ runtime makes std::cerr and
// std::cin (on the C library's own stderr and stdin, unbuffered, standard error written out
// after every output), but only when something first writes or reads one. Including the
// runtime's standard streams makes all eight of them, and the locale with every facet they
// need, at every start: a tenth of a short command-line run, which mostly writes nothing there.
class StandardStreams {
  public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    std::ostream& error();
    std::istream& input();

  private:
    struct Made;
    Made& made();

    std::unique_ptr<Made> made_;
};

}  // namespace trelvo
