#pragma once

#include <optional>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/windows/file_system/file_identity.h"
#include "platform/windows/file_system/source_claim.h"

namespace trelvo::win_files {

// The source of an in-place run as it was opened and claimed, shared by the file that reads it
// and the replacement made from it: the claim lasts until both are done with it.
struct HeldSource {
    SourceClaim claim;
    FileIdentity identity;
    FileVersion version;
    // The name the user gave (used in messages).
    std::string reportedName;
    // The file that is replaced, every link resolved once when it was opened: as the user reads
    // it, and as the system takes it.
    std::string finalPath;
    std::wstring finalName;
};

}  // namespace trelvo::win_files
