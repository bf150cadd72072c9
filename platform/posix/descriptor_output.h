#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/posix/buffered_writer.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {

// The part every output shares: buffered, checked writes to one descriptor and a close that
// flushes, syncs and closes. After the first failure the output is discarded and every later
// call throws that failure again, so that a caller that goes on after an error can never
// commit a file that lacks bytes.
class DescriptorOutput : public OutputFile {
  public:
    const std::string& path() const override { return displayPath_; }
    void write(const char* data, std::size_t size) override;
    void writeSpans(const ByteSpan* spans, std::size_t count) override;
    void close() override;

  protected:
    DescriptorOutput(UniqueFd fd, std::string displayPath);

    // Called by close() after the last byte was handed over and before the file is synced.
    virtual void finishContent(int /*fd*/) {}
    bool isClosed() const { return !fd_.isOpen(); }
    void throwIfFailed() const;
    void closeQuietly() noexcept { fd_.reset(); }
    // Discards the output, remembers the failure and throws it.
    [[noreturn]] void fail(const FileError& error);

  private:
    void throwIfUnwritable() const;
    void flushSyncAndClose();

    UniqueFd fd_;
    std::string displayPath_;
    BufferedWriter writer_;
    std::optional<std::string> failure_;
};

}  // namespace trelvo
