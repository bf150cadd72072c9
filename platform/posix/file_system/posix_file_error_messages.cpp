/*
 * Turns an errno value into a FileError with a German reason.
 */
#include "platform/posix/file_system/posix_file_error_messages.h"

#include "platform/posix/posix_error_reason.h"

namespace trelvo {

FileError fileError(FileOperation operation, const std::string& path, int errorNumber) {
    // The reason is text, so this calls the other overload, not itself.
    return fileError(operation, path, germanErrorReason(errorNumber));
}

}  // namespace trelvo
