#pragma once

#include <unistd.h>

#include "platform/interfaces/standard_output.h"

namespace trelvo {

// Standard output and standard error as the descriptors 1 and 2, or the two a test gives.
class PosixStandardOutput : public StandardOutput {
  public:
    explicit PosixStandardOutput(int output = STDOUT_FILENO, int error = STDERR_FILENO)
        : output_(output), error_(error) {}

    // Closes the output descriptor after the write: a file system may say only then that the
    // bytes could not be stored.
    std::optional<std::string> writeWhole(std::string_view text) override;
    void writeToStandardError(std::string_view text) override;

  private:
    int output_;
    int error_;
};

}  // namespace trelvo
