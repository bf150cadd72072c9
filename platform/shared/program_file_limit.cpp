/*
 * Reads a whole source into memory under a fixed limit, checking both the announced size and the
 * bytes that really arrive.
 */
#include "platform/shared/program_file_limit.h"

#include "platform/shared/file_error_messages.h"

namespace trelvo {

std::string readProgramFileContent(ByteSource& source, std::uint64_t size,
                                   const std::string& path) {
    if (size > kMaxProgramFileBytes) {
        throw fileError(FileOperation::OpenForReading, path, kProgramFileTooLarge);
    }
    std::string content;
    char buffer[64 * 1024];
    // Content of exactly the limit is read once more, since only a count of 0 proves the end.
    while (content.size() <= kMaxProgramFileBytes) {
        const std::size_t count = source.read(buffer, sizeof buffer);
        if (count == 0) {
            return content;
        }
        content.append(buffer, count);
    }
    throw fileError(FileOperation::OpenForReading, path, kProgramFileTooLarge);
}

}  // namespace trelvo
