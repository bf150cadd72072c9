#pragma once

#include <string>

#include "platform/windows/file_calls.h"
#include "platform/windows/handle_output.h"
#include "platform/windows/temporary_file.h"

namespace trelvo::win_files {

// An output written to a temporary file in the folder of the file it replaces and put in that
// file's place by commit(), so that the final name holds either its old bytes or all of the
// new ones, never a part. An existing file is replaced with ReplaceFileW, which gives the new
// file the old one's attributes, security and streams; a new one is moved into place, and so
// is one whose name the system's ReplaceFileW cannot take (FileCalls::replaceTakes).
class ReplacingHandleOutput : public HandleOutput {
  public:
    // `finalName` is the system name of the file that is replaced, links resolved, so that the
    // rename stays in one folder. `targetName` is the name the user gave for it (used in
    // messages); `displayPath` is what path() shows. `attributes` are those the file gets: the
    // old file's (ReplaceFileW keeps them too, but not every implementation of it does), or
    // those of a new file.
    ReplacingHandleOutput(TemporaryFile temporary, std::string displayPath, std::string targetName,
                          std::wstring finalName, DWORD attributes, FileCalls& calls,
                          SharingRetry retry);
    ~ReplacingHandleOutput() override;

    void commit() override;
    void discard() noexcept override;

  private:
    void finishContent(HANDLE handle) override;
    DWORD putInPlace();

    std::string temporaryPath_;
    std::wstring temporaryName_;
    std::string targetName_;
    std::wstring finalName_;
    DWORD attributes_;
    SharingRetry retry_;
    bool committed_ = false;
    bool removed_ = false;
};

}  // namespace trelvo::win_files
