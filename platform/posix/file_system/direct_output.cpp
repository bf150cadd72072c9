/*
 * Commits by a checked close; destruction without one drops the bytes still buffered.
 */
#include "platform/posix/file_system/direct_output.h"

namespace trelvo {

DirectOutput::DirectOutput(UniqueFd fd, std::string path)
    : DescriptorOutput(std::move(fd), std::move(path)) {}

DirectOutput::~DirectOutput() {
    discard();
}

void DirectOutput::commit() {
    close();
}

}  // namespace trelvo
