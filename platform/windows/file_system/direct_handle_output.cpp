#include "platform/windows/file_system/direct_handle_output.h"

namespace trelvo::win_files {

DirectHandleOutput::DirectHandleOutput(FileHandle handle, std::string path, FileCalls& calls)
    : HandleOutput(std::move(handle), std::move(path), calls) {}

DirectHandleOutput::~DirectHandleOutput() {
    discard();
}

void DirectHandleOutput::commit() {
    close();
}

}  // namespace trelvo::win_files
