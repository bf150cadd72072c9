#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/windows/file_system/file_calls.h"
#include "platform/windows/file_system/file_identity.h"
#include "platform/windows/file_system/handle_output.h"
#include "platform/windows/file_system/held_source.h"
#include "platform/windows/file_system/temporary_file.h"

namespace trelvo::win_files {

// What the final name must still be when the new file is about to take it.
struct ExpectedTarget {
    // The file that had the name when the output was made; empty when nothing had it (a file
    // created under the name meanwhile is then replaced, as a new target always was).
    std::optional<FileIdentity> file;
    // For a replacement in place: the source as it was read and claimed. Nobody may have
    // written it since, and the claim lasts until the new file is in place or discarded.
    std::shared_ptr<const HeldSource> source;
};

// An output written to a temporary file in the folder of the file it replaces and put in that
// file's place by commit(), so that the final name holds either its old bytes or all of the
// new ones, never a part. An existing file is replaced with ReplaceFileW, which gives the new
// file the old one's attributes, security and streams; a new one is moved into place, and so
// is one whose name the system's ReplaceFileW cannot take (FileCalls::replaceTakes). Just
// before that, the output checks that the final name still leads to the file it expects and
// the temporary name to the file it wrote: a name swapped by somebody else meanwhile never
// receives the bytes. A discarded temporary file is removed by a handle of its own, so that it
// goes wherever its folder was moved to, and never a file that somebody else put under its name.
class ReplacingHandleOutput final : public HandleOutput {
  public:
    // `finalName` is the system name of the file that is replaced, links resolved, so that the
    // rename stays in one folder. `targetName` is the name the user gave for it (used in
    // messages); `displayPath` is what path() shows. `attributes` are those the file gets: the
    // old file's (ReplaceFileW keeps them too, but not every implementation of it does), or
    // those of a new file.
    ReplacingHandleOutput(TemporaryFile temporary, std::string displayPath, std::string targetName,
                          std::wstring finalName, DWORD attributes, ExpectedTarget expected,
                          FileCalls& calls, SharingRetry retry);
    ~ReplacingHandleOutput() override;

    void commit() override;
    void discard() noexcept override;

  private:
    void finishContent(HANDLE handle) override;
    void checkFinalName();
    void checkTemporaryName();
    [[noreturn]] void failReplace(const std::string& reason);
    DWORD putInPlace();
    void releaseClaim() noexcept { expected_.source.reset(); }
    void removeTemporaryFile() noexcept;

    std::string temporaryPath_;
    std::wstring temporaryName_;
    std::optional<FileIdentity> temporaryIdentity_;
    // A handle with DELETE access that stays on the temporary file from its close until just
    // before it is put in place, for its removal.
    FileHandle keeper_;
    std::string targetName_;
    std::wstring finalName_;
    DWORD attributes_;
    ExpectedTarget expected_;
    SharingRetry retry_;
    bool committed_ = false;
    bool removed_ = false;
};

}  // namespace trelvo::win_files
