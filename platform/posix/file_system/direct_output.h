#pragma once

#include <string>

#include "platform/posix/file_system/descriptor_output.h"

namespace trelvo {

// An output to something that cannot be replaced by another file, such as a device
// (/dev/null) or a pipe: the bytes go straight to it, and commit() has nothing to put in place.
class DirectOutput final : public DescriptorOutput {
  public:
    DirectOutput(UniqueFd fd, std::string path);
    ~DirectOutput() override;

    void commit() override;
    // What was written cannot be taken back; discarding only closes the descriptor.
    void discard() noexcept override { closeQuietly(); }
    // A device or a pipe takes every byte as it comes: nothing can be copied into it later.
    void takeUnchangedBytesFrom(const InputFile& /*source*/) override {}
};

}  // namespace trelvo
