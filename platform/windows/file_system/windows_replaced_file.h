#pragma once

#include <memory>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/windows/file_system/file_calls.h"
#include "platform/windows/file_system/held_source.h"
#include "platform/windows/file_system/windows_input_file.h"

namespace trelvo::win_files {

// The source of an in-place run on Windows. It is read as any source is (others may read,
// rename and delete it, nobody may write it meanwhile), and claimed against every other
// in-place run of the program at once (SourceClaim): a second run on the same file, started
// from a window or a script, stops before it writes anything. A link is resolved once, when
// the file is opened; the temporary file goes beside the file it led to, and the replacement
// checks before the rename that the name still leads to the file opened here.
class WindowsReplacedFile : public ReplacedFile {
  public:
    // Throws FileError; a missing name, a folder, a device or a pipe are refused before
    // anything is read, a file claimed by another run with kHeldByAnotherRun.
    WindowsReplacedFile(const std::string& path, FileCalls& calls, const SharingRetry& retry);

    std::size_t read(char* buffer, std::size_t capacity) override;
    std::uint64_t size() const override { return input_->size(); }
    std::optional<FileVersion> version() const override { return source_->version; }
    std::unique_ptr<OutputFile> createReplacement() override;

  private:
    std::unique_ptr<WindowsInputFile> input_;
    // Shared with the replacement, which keeps the claim until its result is in place.
    std::shared_ptr<HeldSource> source_;
    FileCalls& calls_;
    SharingRetry retry_;
};

}  // namespace trelvo::win_files
