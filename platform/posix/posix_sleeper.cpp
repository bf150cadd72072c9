/*
 * Sleeps with nanosleep(), which writes the unslept time back into `remaining`, so an interrupted
 * sleep resumes instead of starting over.
 */
#include "platform/posix/posix_sleeper.h"

#include <cerrno>
#include <ctime>

namespace trelvo {

void PosixSleeper::sleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    // tv_nsec must stay below one second: 1500 becomes 1 s and 500000000 ns.
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

}  // namespace trelvo
