#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/interfaces/file_system.h"
#include "platform/windows/file_system/file_calls.h"
#include "platform/windows/file_system/file_handle.h"

namespace trelvo::win_files {

// The part every output shares: buffered, checked writes to one handle and a close that
// flushes the buffer, puts the bytes on disk and closes the handle. After the first failure the
// output is discarded and every later call throws that failure again, so that a caller that
// goes on after an error can never commit a file that lacks bytes.
class HandleOutput : public OutputFile {
  public:
    static constexpr std::size_t kBufferCapacity = std::size_t{256} * 1024;

    const std::string& path() const override { return displayPath_; }
    void write(const char* data, std::size_t size) override;
    void close() override;

  protected:
    HandleOutput(FileHandle handle, std::string displayPath, FileCalls& calls);

    // Called by close() after the last byte was handed over and before the flush to disk.
    virtual void finishContent(HANDLE /*handle*/) {}
    // Whether the bytes are put on disk before the close: a file yes; a pipe would wait for its
    // reader to take every byte, and a character device has no disk.
    virtual bool flushesToDisk() const { return true; }
    FileCalls& calls() const { return calls_; }
    bool isClosed() const { return !handle_.isOpen(); }
    // The handle the bytes go to, while the output is not closed.
    HANDLE openHandle() const { return handle_.get(); }
    void throwIfFailed() const;
    void closeQuietly() noexcept { handle_.reset(); }
    // Discards the output, remembers the failure and throws it.
    [[noreturn]] void fail(const FileError& error);

  private:
    void flushBuffer();
    void writeThrough(const char* data, std::size_t size);
    void finishAndClose();

    FileHandle handle_;
    std::string displayPath_;
    FileCalls& calls_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace trelvo::win_files
