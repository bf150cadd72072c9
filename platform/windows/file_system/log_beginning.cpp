#include "platform/windows/file_system/log_beginning.h"

#include "platform/shared/program_file_text.h"
#include "platform/windows/file_system/windows_file_error_messages.h"

namespace trelvo::win_files {

std::string logBeginning(HANDLE handle, const std::string& path) {
    std::string bytes(kLogBeginningBytes, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD count = 0;
        if (!::ReadFile(handle, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                        &count, nullptr)) {
            throw fileError(Operation::Read, path, ::GetLastError());
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace trelvo::win_files
