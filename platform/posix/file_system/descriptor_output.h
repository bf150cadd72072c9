#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/posix/file_system/buffered_writer.h"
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
    void firstChangeAt(std::uint64_t offset) override;
    void close() override;
    // A regular file as the source (PositionalSource): the bytes the run leaves unchanged are
    // copied from it inside the system when the first change comes, not written. Until then
    // nothing is written at all. Anything else as the source: every byte is written.
    void takeUnchangedBytesFrom(const InputFile& source) override;

  protected:
    DescriptorOutput(UniqueFd fd, std::string displayPath);

    // Called by close() after the last byte was handed over and before the file is synced.
    virtual void finishContent(int /*fd*/) {}
    bool isClosed() const { return !fd_.isOpen(); }
    void throwIfFailed() const;
    void closeQuietly() noexcept {
        unchangedSource_.reset();
        fd_.reset();
    }
    // Discards the output, remembers the failure and throws it.
    [[noreturn]] void fail(const FileError& error);
    // Leaves out the bytes given until the first change and copies them from the regular file
    // `fd` then. `owned` holds `fd` open, or is empty when the output holds the file in another
    // way for as long as it lives.
    void leaveOutUnchangedBytes(int fd, UniqueFd owned, std::string name);

  private:
    // The source whose bytes the run hands over unchanged, while none of them is written yet.
    struct UnchangedSource {
        int fd;
        UniqueFd owned;  // `fd` when the output holds it itself
        std::string name;
    };

    void throwIfUnwritable() const;
    void flushSyncAndClose();
    void copyUnchangedBeginning(std::uint64_t size);
    // How many of the next `size` bytes given are the unchanged beginning, which is not written.
    std::size_t leaveOut(std::size_t size);

    UniqueFd fd_;
    std::string displayPath_;
    BufferedWriter writer_;
    std::optional<std::string> failure_;
    std::optional<UnchangedSource> unchangedSource_;
    std::uint64_t given_ = 0;      // bytes given since the output took the unchanged source
    std::uint64_t leftOutTo_ = 0;  // the bytes given before this offset are not written
};

}  // namespace trelvo
