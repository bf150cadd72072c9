#pragma once

#include <unistd.h>

#include <cstring>

#include "core/last_resort.h"
#include "core/run_messages.h"

namespace trelvo {

// Writes the text as it stands; nothing else is left to tell when standard error is gone, so a
// failed write is given up.
inline void writeToStandardError(const char* text) noexcept {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// One of the program's messages without a box: "trelvo: ", the text and a line end.
inline void sayOnStandardError(const char* text) noexcept {
    writeToStandardError("trelvo: ");
    writeToStandardError(text);
    writeToStandardError("\n");
}

// A failure that reached main() or an entry point of the window module, said on standard error
// as the program's other messages without a box are: without building a text, since memory may
// be what ran out.
inline void tellOnStandardError(const EscapedFailure& failure) noexcept {
    if (failure.outOfMemory) {
        sayOnStandardError(kProgramOutOfMemory);
        return;
    }
    writeToStandardError("trelvo: ");
    writeToStandardError(kUnexpectedFailure);
    writeToStandardError(failure.what);
    writeToStandardError("\n");
}

}  // namespace trelvo
