#pragma once

#include <string>

#include "platform/posix/descriptor_output.h"
#include "platform/posix/kept_attributes.h"
#include "platform/posix/temporary_file.h"

namespace trelvo {

// An output written to a temporary file in the folder of the file it replaces and renamed over
// that file by commit(), so that the final name holds either its old bytes or all of the new
// ones, never a part. The rename gives the name a new file: other hard links to the old file
// keep the old bytes, just as when an editor saves a file.
class ReplacingOutput : public DescriptorOutput {
  public:
    // `finalPath` is the file that is replaced, with every symbolic link resolved, so that the
    // rename stays in one file system and a link stays a link. `targetName` is the name the
    // user gave for it (used in messages). `displayPath` is what path() shows. `kept` is what
    // the new file takes over from the file it replaces.
    ReplacingOutput(TemporaryFile temporary, std::string displayPath, std::string targetName,
                    std::string finalPath, KeptAttributes kept);
    ~ReplacingOutput() override;

    void commit() override;
    void discard() noexcept override;

  private:
    void finishContent(int fd) override;

    std::string temporaryPath_;
    std::string targetName_;
    std::string finalPath_;
    KeptAttributes kept_;
    bool committed_ = false;
    bool removed_ = false;
};

}  // namespace trelvo
