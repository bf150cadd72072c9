#include "platform/windows/file_system/windows_file_error_messages.h"

#include "platform/windows/windows_error_reason.h"

namespace trelvo::win_files {

FileError fileError(Operation operation, const std::string& path, unsigned long errorCode) {
    return fileError(operation, path, germanWin32ErrorReason(errorCode));
}

std::string notInCodePageReason(const std::string& character, const std::string& codePage) {
    return "Das Zeichen \"" + character + "\" ist in der Codepage " + codePage +
           " nicht darstellbar";
}

}  // namespace trelvo::win_files
