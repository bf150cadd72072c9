#include "platform/windows/file_system/file_attributes.h"

namespace trelvo::win_files {

bool hasAttribute(DWORD attributes, DWORD attribute) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

void refuseReadOnly(DWORD attributes, Operation operation, const std::string& path) {
    if (hasAttribute(attributes, FILE_ATTRIBUTE_READONLY) &&
        !hasAttribute(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
        throw fileError(operation, path, kReadOnly);
    }
}

}  // namespace trelvo::win_files
