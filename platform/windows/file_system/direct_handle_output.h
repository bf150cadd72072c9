#pragma once

#include <string>

#include "platform/windows/file_system/handle_output.h"

namespace trelvo::win_files {

// An output to something that cannot be replaced by another file: a device (NUL, CON, COM1) or
// a pipe. The bytes go straight to it, and commit() has nothing to put in place.
class DirectHandleOutput final : public HandleOutput {
  public:
    DirectHandleOutput(FileHandle handle, std::string path, FileCalls& calls);
    ~DirectHandleOutput() override;

    void commit() override;
    // What was written cannot be taken back; discarding only closes the handle.
    void discard() noexcept override { closeQuietly(); }

  private:
    bool flushesToDisk() const override { return false; }
};

}  // namespace trelvo::win_files
