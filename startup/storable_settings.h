#pragma once

#include <string>
#include <vector>

#include "core/job_fields.h"
#include "platform/interfaces/platform.h"

namespace trelvo {

// The values shut-down writes to the settings file, as far as the file's encoding can hold
// them (UTF-8 holds every one, the code page may not): a value that it cannot hold is replaced,
// so that the other settings are still written.
struct StorableSettings {
    std::string search;
    std::string replace;
    std::string lastPath;
    // One sentence for each value written in place of the one asked for, saying why; empty
    // when every value is written as it is.
    std::vector<std::string> notStored;
};

// A search or replace text that the code page cannot hold keeps the value that `settingsPath`
// holds now (read back only then), or the default value when it holds none; a folder falls back
// to storableFolder().
StorableSettings storableSettings(const JobFields& fields, const std::string& lastPath,
                                  Platform& platform, const std::string& settingsPath);

// A folder the code page can hold in place of `folder`, which it cannot: the folder's short
// name, else the nearest parent folder that can be written and whose name (or short name) the
// code page can hold, else "C:".
std::string storableFolder(const std::string& folder, char separator, const CodePage& codePage,
                           FileSystem& files);

// The one message about the values that were not stored; its lines are joined by CR LF.
std::string notAllStoredMessage(const std::string& settingsPath,
                                const std::vector<std::string>& notStored);

}  // namespace trelvo
