/*
 * Turns a file's mode bits into the German reason why it is not a regular file.
 */
#include "platform/posix/file_system/file_kind.h"

namespace trelvo {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "ein Verzeichnis";
    }
    if (S_ISSOCK(mode)) {
        return "ein Socket";
    }
    // A named FIFO and the pipe behind /dev/stdin look alike here.
    if (S_ISFIFO(mode)) {
        return "eine Pipe (FIFO)";
    }
    if (S_ISCHR(mode)) {
        return "ein zeichenorientiertes Gerät";
    }
    if (S_ISBLK(mode)) {
        return "ein blockorientiertes Gerät";
    }
    if (S_ISLNK(mode)) {
        return "eine symbolische Verknüpfung";
    }
    // A regular file would end here too, so notARegularFileReason() has to sort it out before it
    // asks.
    return "etwas anderes";
}

}  // namespace

std::string notARegularFileReason(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    return "Sie ist keine gewöhnliche Datei, sondern " + kindOf(mode);
}

}  // namespace trelvo
