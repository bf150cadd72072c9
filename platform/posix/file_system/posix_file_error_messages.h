#pragma once

#include <string>

#include "platform/shared/file_error_messages.h"

namespace trelvo {

// The FileError of a failed POSIX call: the operation's sentence with the German text of the
// errno value as its reason.
FileError fileError(FileOperation operation, const std::string& path, int errorNumber);

}  // namespace trelvo
