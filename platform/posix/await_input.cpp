#include "platform/posix/await_input.h"

#include <poll.h>

#include <cerrno>

namespace trelvo {

namespace {

constexpr int kLookMilliseconds = 100;

}  // namespace

bool awaitInput(int fd, Interruption& interruption) {
    for (;;) {
        if (interruption.requested()) {
            return false;
        }
        pollfd request{fd, POLLIN, 0};
        const int ready = ::poll(&request, 1, kLookMilliseconds);
        // A closed or broken input is for the reader to find: it then answers No itself.
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return true;
        }
    }
}

}  // namespace trelvo
