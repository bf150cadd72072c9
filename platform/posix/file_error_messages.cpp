/*
 * Looks up the German reason for an errno value and hands it to the text overload.
 */
#include "platform/posix/file_error_messages.h"

#include "platform/posix/error_reason.h"

namespace trelvo {

FileError fileError(FileOperation operation, const std::string& path, int errorNumber) {
    return fileError(operation, path, germanErrorReason(errorNumber));
}

}  // namespace trelvo
