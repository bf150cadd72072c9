#pragma once

#include <string>

namespace trelvo {

// An input whose bytes can be read again at any offset, inside the system: what an output needs
// to copy a beginning that the run left unchanged instead of writing it byte by byte.
class PositionalSource {
  public:
    // The open descriptor of a regular file; -1 for anything else (a pipe, a terminal), whose
    // bytes are gone once read.
    virtual int regularFileDescriptor() const = 0;
    // The name the user gave, for messages.
    virtual const std::string& reportedName() const = 0;

  protected:
    ~PositionalSource() = default;
};

}  // namespace trelvo
