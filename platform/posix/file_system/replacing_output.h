#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/posix/file_system/descriptor_output.h"
#include "platform/posix/file_system/folder_entry.h"
#include "platform/posix/file_system/held_source.h"
#include "platform/posix/file_system/kept_attributes.h"
#include "platform/posix/file_system/temporary_file.h"

namespace trelvo {

// What the final name must still be when the new file is about to take it.
struct ExpectedTarget {
    // The file that had the name when the output was made; empty when nothing had it.
    std::optional<FileIdentity> file;
    // For a replacement in place: the source as it was read, which nobody may have written.
    std::shared_ptr<const HeldSource> source;
};

// An output written to a temporary file in the folder of the file it replaces and renamed over
// that file by commit(), so that the final name holds either its old bytes or all of the new
// ones, never a part. The rename gives the name a new file: other hard links to the old file
// keep the old bytes, just as when an editor saves a file. Everything happens in the folder
// held open, and just before the rename the output checks that the temporary name is still the
// file it wrote and the final name still the file it expects: a name swapped by somebody else
// meanwhile never receives the bytes.
class ReplacingOutput final : public DescriptorOutput {
  public:
    // `target` is the entry that is replaced, with every symbolic link resolved, so that the
    // rename stays in one folder and a link stays a link. `targetName` is the name the user
    // gave for it (used in messages). `displayPath` is what path() shows. `kept` is what the
    // new file takes over from the file it replaces.
    ReplacingOutput(TemporaryFile temporary, std::string displayPath, std::string targetName,
                    FolderEntry target, KeptAttributes kept, ExpectedTarget expected);
    ~ReplacingOutput() override;

    void commit() override;
    void discard() noexcept override;
    void takeUnchangedBytesFrom(const InputFile& source) override;

  private:
    void finishContent(int fd) override;
    bool temporaryIsOurs() const;
    void checkBeforeRename();
    bool sourceWasWritten() const;
    void renameIntoPlace();
    [[noreturn]] void failReplace(const std::string& reason);

    std::string temporaryName_;
    FileIdentity temporaryIdentity_;
    std::string targetName_;
    FolderEntry target_;
    KeptAttributes kept_;
    ExpectedTarget expected_;
    bool committed_ = false;
    bool removed_ = false;
};

}  // namespace trelvo
